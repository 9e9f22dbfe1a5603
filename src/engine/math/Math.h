#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>

// Angles are in degrees, counter-clockwise from +x.
namespace Quorvale::Math {

inline constexpr float Pi = 3.1415927f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float Deg2Rad = 0.017453292f;

// The sign of 0 is +1.
constexpr float Sign(float value)
{
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float Clamp01(float value)
{
    return value > 1 ? 1.0f : value > 0 ? value : 0.0f;
}

// Both clamp t to 0..1.
constexpr float Lerp(float from, float to, float t)
{
    return from + (to - from) * Clamp01(t);
}

inline Vector2 Lerp(Vector2 from, Vector2 to, float t)
{
    return from + (to - from) * Clamp01(t);
}

constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

inline float SqrMagnitude(Vector2 vector)
{
    return glm::dot(vector, vector);
}

// A vector too short to have a direction gives zero.
Vector2 Normalized(Vector2 vector);
Vector2 Rotated(Vector2 vector, float degrees);
// In -180..180; 0 for the zero vector.
float AngleOf(Vector2 direction);
// Unsigned, in 0..180; 0 if either vector is zero.
float Angle(Vector2 from, Vector2 to);
// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
// Keeps the length of `current`.
Vector2 RotateTowards(Vector2 current, Vector2 target, float maxDegrees);

float MoveTowards(float current, float target, float maxStep);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep);
// A critically damped spring that never overshoots; the caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Quorvale::Math
