#pragma once

#include "core/Vector2i.h"

namespace Quorvale {

enum class SpecialBlockType { None, Torch, Campfire, Ore, Flowers };

// A cell that needs an effect of its own.
struct SpecialBlockData {
    Vector2i position;
    SpecialBlockType type = SpecialBlockType::None;
};

} // namespace Quorvale
