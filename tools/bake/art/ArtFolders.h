#pragma once

#include <filesystem>

namespace Quorvale::Bake {

struct ArtFolders {
    std::filesystem::path source; // content/art
    std::filesystem::path output; // data/Art
    std::filesystem::path sheets; // pictures to look at
    std::filesystem::path fingerprints;
};

} // namespace Quorvale::Bake
