#pragma once

#include "bake/art/Render.h"

#include <array>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace Quorvale::Bake {

using NineSliceBorders = std::map<std::string, std::array<int, 4>>; // left, bottom, right, top, by sprite

// As many levels as the game samples for an atlas of sprites ("Ui"), as its description says (`levels`).
int LevelsOfAtlas(std::string_view name);

// Packs the sprites into `image` and describes them in the .json beside it: a nine-slice sprite whose middle is empty
// is `hollow`; `empty` and `opaque` are insets from its sides, as its border, of a part that shows nothing and of one
// that hides what lies under it, as the device draws them.
void SaveAtlas(std::span<const RenderedSprite> sprites, double pixelsPerUnit, const NineSliceBorders& borders,
               const std::filesystem::path& image);

// The pictures of an atlas that SaveAtlas wrote, by name.
std::map<std::string, Picture> LoadAtlas(const std::filesystem::path& image);

} // namespace Quorvale::Bake
