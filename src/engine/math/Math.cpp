/*
 * Vector, angle and easing helpers; the turning functions go through AngleOf and DeltaAngle, so
 * they share its wrap at 180 degrees.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace Quorvale::Math {

Vector2 Normalized(Vector2 vector)
{
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector2(0);
}

Vector2 Rotated(Vector2 vector, float degrees)
{
    const float sine = std::sin(degrees * Deg2Rad);
    const float cosine = std::cos(degrees * Deg2Rad);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

float AngleOf(Vector2 direction)
{
    return direction == Vector2(0) ? 0 : std::atan2(direction.y, direction.x) * Rad2Deg;
}

float Angle(Vector2 from, Vector2 to)
{
    if (from == Vector2(0) || to == Vector2(0))
        return 0;
    return std::abs(DeltaAngle(AngleOf(from), AngleOf(to)));
}

float DeltaAngle(float from, float to)
{
    // From 350 to 10 the difference is -340, which the remainder brings to 20.
    return std::remainder(to - from, 360.0f);
}

Vector2 RotateTowards(Vector2 current, Vector2 target, float maxDegrees)
{
    const float turn = DeltaAngle(AngleOf(current), AngleOf(target));
    // The turn is signed: -50 with a limit of 20 gives -20.
    return Rotated(current, MoveTowards(0, turn, maxDegrees));
}

float MoveTowards(float current, float target, float maxStep)
{
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep)
{
    const float distance = glm::distance(current, target);
    // The zero test prevents a division by zero when maxStep is negative.
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor keeps omega finite when smoothTime is zero or negative.
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-omega * deltaTime);
    const float offset = current - target;
    // This is the spring's exact solution over deltaTime, not a small step, so long frames don't
    // make it unstable.
    const float drift = (velocity + omega * offset) * deltaTime;
    const float next = (offset + drift) * decay;
    // Opposite signs mean the target was crossed, so it stops there.
    if (offset * next < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - omega * drift) * decay;
    return target + next;
}

} // namespace Quorvale::Math
