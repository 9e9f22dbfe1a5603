#pragma once

#include "bake/art/Sprite.h"

#include <filesystem>
#include <span>
#include <string>

namespace Quorvale::Bake {

// Remembers what a baked picture was made from, so that only changed drawings are rendered again.
class Fingerprint final {
public:
    explicit Fingerprint(std::filesystem::path file);

    void Add(std::string_view text);
    void Add(std::span<const Sprite> sprites);

    bool IsUpToDate(const std::filesystem::path& output) const;
    void Save() const;

private:
    std::filesystem::path _file;
    size_t _hash = 0;
};

} // namespace Quorvale::Bake
