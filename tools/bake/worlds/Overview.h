#pragma once

#include "bake/worlds/Land.h"

#include <filesystem>

namespace Quorvale::Bake {

// One pixel a cell.
void DrawOverview(const Land& land, const std::filesystem::path& file);

} // namespace Quorvale::Bake
