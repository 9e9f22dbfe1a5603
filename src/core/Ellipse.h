#pragma once

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {

// A slim ellipse laid along two points, and half a cell longer at each end.
class Ellipse final {
public:
    Ellipse(Vector2 f1, Vector2 f2)
        : _center((f1 + f2) * 0.5f),
          _degrees(Math::AngleOf(f2 - f1)),
          _a((glm::distance(f1, f2) + 1) / 2),
          _b(std::min(_a / 2.5f, 4.0f))
    {
    }

    Vector2 GetPointOnEllipse(float radians) const
    {
        return _center + Math::Rotated({_a * std::cos(radians), _b * std::sin(radians)}, _degrees);
    }

private:
    Vector2 _center;
    float _degrees;
    float _a;
    float _b;
};

} // namespace Quorvale
