#pragma once

#include "engine/math/Vector2.h"

namespace Quorvale {

// A rectangle on a screen or a texture, by its lowest corner. The far borders do not belong to it.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    Rect Intersection(const Rect& other) const
    {
        const Vector2 min = glm::max(Min(), other.Min());
        return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Quorvale
