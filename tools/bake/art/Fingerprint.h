#pragma once

#include "Sprite.h"

#include <filesystem>
#include <span>
#include <string>

namespace Quorvale::Bake {

// Remembers what a baked picture was made from, so that only changed drawings are rendered again.
class Fingerprint final {
public:
    // Raise `version` when the code that makes the picture changes what it draws.
    Fingerprint(std::filesystem::path file, int version);

    void Add(std::string_view text);
    void Add(std::span<const Sprite> sprites);

    bool IsUpToDate(const std::filesystem::path& output) const;
    void Save() const;

private:
    std::filesystem::path _file;
    size_t _hash;
};

} // namespace Quorvale::Bake
