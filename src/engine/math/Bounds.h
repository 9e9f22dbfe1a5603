#pragma once

#include "engine/math/Vector2.h"

#include <optional>

namespace Quorvale {

// An axis-aligned box in the world. Its borders belong to it.
struct Bounds {
    Vector2 center{0, 0};
    Vector2 size{0, 0};

    static Bounds FromMinMax(Vector2 min, Vector2 max) { return {(min + max) * 0.5f, max - min}; }

    Vector2 Extents() const { return size * 0.5f; }
    Vector2 Min() const { return center - Extents(); }
    Vector2 Max() const { return center + Extents(); }

    bool Contains(Vector2 point) const
    {
        return point.x >= Min().x && point.x <= Max().x && point.y >= Min().y && point.y <= Max().y;
    }

    bool Intersects(const Bounds& other) const
    {
        return Min().x <= other.Max().x && Max().x >= other.Min().x && Min().y <= other.Max().y &&
               Max().y >= other.Min().y;
    }

    // How far along the unit direction the ray enters the box: negative when it starts inside.
    std::optional<float> IntersectRay(Vector2 origin, Vector2 direction) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace Quorvale
