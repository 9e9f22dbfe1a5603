#pragma once

#include "bake/art/Render.h"

#include <filesystem>
#include <span>

namespace Quorvale::Bake {

// The sprites side by side with their names, for a person to look at.
void SaveContactSheet(std::span<const RenderedSprite> sprites, const std::filesystem::path& file);

} // namespace Quorvale::Bake
