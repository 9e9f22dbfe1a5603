#pragma once

#include "engine/math/Math.h"

#include <cmath>
#include <cstdint>

namespace Quorvale::MathHelper {

inline constexpr float PI = Math::Pi;
using Math::Clamp01;
using Math::Deg2Rad;
using Math::Rad2Deg;

// Halves go to the even neighbour, unlike in Vector2i.
inline int RoundToInt(float value)
{
    return static_cast<int>(std::lrint(value));
}

inline int Floor(float value)
{
    return static_cast<int>(std::lrint(std::floor(value)));
}

inline std::int64_t Floor(double value)
{
    return std::llrint(std::floor(value));
}

// Never negative, for a positive modulus.
constexpr int Mod(std::int64_t value, int modulus)
{
    const int remainder = static_cast<int>(value % modulus);
    return remainder < 0 ? remainder + modulus : remainder;
}

constexpr int Mod(int value, int modulus)
{
    return Mod(std::int64_t{value}, modulus);
}

float Mod(float value, int modulus);

// Throws when the bounds are reversed.
float Clamp(float value, float min, float max);

// Easing curves over 0..1.
double QuinticBlend(double t);
double Bias(double bias, double t);
double Gain(double gain, double t);

} // namespace Quorvale::MathHelper
