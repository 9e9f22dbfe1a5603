#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iosfwd>
#include <string>

namespace Quorvale {

// Rounds halves away from zero, as positions do when they become cells. What no int holds gives the nearest limit.
inline int RoundAwayFromZero(float value)
{
    constexpr float Limit = 1e9f;
    const float clamped = value > Limit ? Limit : value > -Limit ? value : -Limit;
    // Without a call to the maths library, which every move of every creature makes several times over: the part
    // after the point is taken exactly, since a float this large that has one is small enough to hold it.
    const int whole = static_cast<int>(clamped);
    const float rest = clamped - static_cast<float>(whole);
    return whole + (rest >= 0.5f ? 1 : 0) - (rest <= -0.5f ? 1 : 0);
}

// A cell, a chunklet's origin or a step between cells.
struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int column, int row) : x(column), y(row) {}
    Vector2i(float column, float row) : x(RoundAwayFromZero(column)), y(RoundAwayFromZero(row)) {}
    explicit Vector2i(Vector2 position) : Vector2i(position.x, position.y) {}

    static const Vector2i Zero, One, Up, Down, Left, Right;
    // Up, down, right, left; then up-left, up-right, down-left, down-right. Rules depend on this order.
    static const std::array<Vector2i, 4> Directions;
    static const std::array<Vector2i, 8> Directions8;

    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2i operator-(Vector2i other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2i operator-() const { return {-x, -y}; }
    constexpr Vector2i operator*(int factor) const { return {x * factor, y * factor}; }
    constexpr Vector2i& operator+=(Vector2i other) { return *this = *this + other; }
    constexpr Vector2i& operator-=(Vector2i other) { return *this = *this - other; }

    bool operator==(const Vector2i&) const = default;
    // These hold only when they hold for both parts, so they are no ordering for std::map or std::sort.
    constexpr bool operator<(Vector2i other) const { return x < other.x && y < other.y; }
    constexpr bool operator<=(Vector2i other) const { return x <= other.x && y <= other.y; }
    constexpr bool operator>(Vector2i other) const { return other < *this; }
    constexpr bool operator>=(Vector2i other) const { return other <= *this; }

    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return glm::length(ToVector2()); }
    Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    std::string ToString() const;

    static float SqrDistance(Vector2i a, Vector2i b) { return glm::dot((a - b).ToVector2(), (a - b).ToVector2()); }
    static float Distance(Vector2i a, Vector2i b) { return (a - b).Magnitude(); }
    static int TaxicabDistance(Vector2i a, Vector2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
};

inline constexpr Vector2i Vector2i::Zero{0, 0};
inline constexpr Vector2i Vector2i::One{1, 1};
inline constexpr Vector2i Vector2i::Up{0, 1};
inline constexpr Vector2i Vector2i::Down{0, -1};
inline constexpr Vector2i Vector2i::Left{-1, 0};
inline constexpr Vector2i Vector2i::Right{1, 0};
inline constexpr std::array<Vector2i, 4> Vector2i::Directions{Up, Down, Right, Left};
inline constexpr std::array<Vector2i, 8> Vector2i::Directions8{Up,        Down,       Right,       Left,
                                                               Up + Left, Up + Right, Down + Left, Down + Right};

std::ostream& operator<<(std::ostream& stream, Vector2i cell);

} // namespace Quorvale

template <>
struct std::hash<Quorvale::Vector2i> {
    std::size_t operator()(Quorvale::Vector2i cell) const noexcept
    {
        return static_cast<unsigned>(cell.y) ^ (static_cast<unsigned>(cell.x) * 397u);
    }
};
