#pragma once

#include "engine/math/Math.h"
#include "engine/math/Vector2.h"

namespace Quorvale::Engine {

// A transform of the plane, as the images of the two axes and of the origin.
struct Affine {
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 origin{0, 0};

    // Scales, then turns, then moves.
    static Affine From(Vector2 position, float degrees, Vector2 scale) { return From(position, Right(degrees), scale); }
    // With the turn given as the image of the unit x axis.
    static Affine From(Vector2 position, Vector2 right, Vector2 scale)
    {
        return {right * scale.x, Vector2(-right.y, right.x) * scale.y, position};
    }
    static Vector2 Right(float degrees) { return degrees == 0 ? Vector2(1, 0) : Math::Rotated({1, 0}, degrees); }

    Vector2 Direction(Vector2 local) const { return xAxis * local.x + yAxis * local.y; }
    Vector2 Point(Vector2 local) const { return origin + Direction(local); }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    // A mirrored transform has a negative x scale.
    Vector2 Scale() const { return {glm::length(xAxis) * Math::Sign(Determinant()), glm::length(yAxis)}; }
    float Rotation() const { return Math::AngleOf(xAxis * Math::Sign(Determinant())); }

    // A transform that flattens the plane has no inverse, and gives one that sends everything to zero.
    Affine Inverse() const
    {
        const float factor = Determinant() == 0 ? 0 : 1 / Determinant();
        Affine inverse{Vector2(yAxis.y, -xAxis.y) * factor, Vector2(-yAxis.x, xAxis.x) * factor, {0, 0}};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }

    Affine operator*(const Affine& inner) const
    {
        return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
    }
};

} // namespace Quorvale::Engine
