#pragma once

#include <cstdint>

namespace Quorvale {

// The numbers are stored in chunk files.
enum class MoveDirection : std::uint8_t { Undefined, Right, Left, Up, Down };

namespace Helper {

constexpr MoveDirection Invert(MoveDirection direction)
{
    switch (direction) {
    case MoveDirection::Right: return MoveDirection::Left;
    case MoveDirection::Left: return MoveDirection::Right;
    case MoveDirection::Up: return MoveDirection::Down;
    case MoveDirection::Down: return MoveDirection::Up;
    default: return MoveDirection::Undefined;
    }
}

} // namespace Helper
} // namespace Quorvale
