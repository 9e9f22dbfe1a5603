#pragma once

#include "bake/art/Geometry.h"

#include <pugixml.hpp>
#include <vector>

namespace Quorvale::Bake {

// Where the copies of an element go, by its transform, put, repeat, spin and mirror attributes.
std::vector<Transform> ReadPlacements(pugi::xml_node node);

struct ScatteredCopy {
    Transform placement;
    size_t choice; // which child of the <scatter>
};

// Evenly but irregularly spread places for a <scatter>, the same on every run.
std::vector<ScatteredCopy> ScatterPlacements(pugi::xml_node node, size_t choices, unsigned take);

} // namespace Quorvale::Bake
