/*
 * Hashes what a picture is made from and compares the result with the one a text file keeps from
 * an earlier run. All input must be added, in the same order each time, before IsUpToDate or Save
 * is called.
 */
#include "bake/art/Fingerprint.h"

#include <fstream>

namespace Quorvale::Bake {

Fingerprint::Fingerprint(std::filesystem::path file) : _file(std::move(file)) {}

void Fingerprint::Add(std::string_view text)
{
    // Multiplying the old hash first makes the order of the texts count.
    _hash = _hash * 1000003 + std::hash<std::string_view>()(text);
}

void Fingerprint::Add(std::span<const Sprite> sprites)
{
    for (const Sprite& sprite : sprites) {
        Add(sprite.name);
        Add(sprite.svg);
        for (const auto& [key, value] : sprite.attributes) {
            Add(key);
            Add(value);
        }
    }
}

bool Fingerprint::IsUpToDate(const std::filesystem::path& output) const
{
    size_t saved = 0;
    // A missing or unreadable fingerprint counts as out of date.
    return std::ifstream(_file) >> saved && saved == _hash && std::filesystem::exists(output);
}

void Fingerprint::Save() const
{
    std::filesystem::create_directories(_file.parent_path());
    std::ofstream(_file) << _hash << '\n';
}

} // namespace Quorvale::Bake
