/*
 * Wraps one int column as a type of its own, with arithmetic, ordering and a hash, so that it can
 * key sorted and hashed containers alike. The converting constructors are explicit, so a bare
 * number does not silently become a key.
 */
#pragma once

#include "core/Vector2i.h"

#include <compare>
#include <functional>

namespace Quorvale {

// A chunk's key: the world column of its left edge.
struct Vector1i {
    int x = 0;

    constexpr Vector1i() = default;
    constexpr explicit Vector1i(int column) : x(column) {}
    explicit Vector1i(float column) : x(RoundAwayFromZero(column)) {}

    // Only declared here, as the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector1i Zero, One;

    constexpr Vector1i operator+(Vector1i other) const { return Vector1i(x + other.x); }
    constexpr Vector1i operator+(int columns) const { return Vector1i(x + columns); }
    constexpr Vector1i operator-(Vector1i other) const { return Vector1i(x - other.x); }
    constexpr Vector1i operator-() const { return Vector1i(-x); }
    constexpr Vector1i operator*(int factor) const { return Vector1i(x * factor); }
    auto operator<=>(const Vector1i&) const = default;
};

inline constexpr Vector1i Vector1i::Zero{0};
inline constexpr Vector1i Vector1i::One{1};

} // namespace Quorvale

template <>
struct std::hash<Quorvale::Vector1i> {
    // Negative columns wrap to large unsigned values, -1 to 4294967295, so distinct columns keep
    // distinct hashes.
    std::size_t operator()(Quorvale::Vector1i key) const noexcept { return static_cast<unsigned>(key.x); }
};
