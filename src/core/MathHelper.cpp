/*
 * Supplies the floating-point remainder, clamping and curve functions.
 */
#include "core/MathHelper.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvale::MathHelper {

float Mod(float value, int modulus)
{
    const float remainder = std::fmod(value, static_cast<float>(modulus));
    // std::fmod keeps the sign of the value: -3 with modulus 32 leaves -3, which becomes 29.
    return remainder < 0 ? remainder + static_cast<float>(modulus) : remainder;
}

float Clamp(float value, float min, float max)
{
    // std::clamp is undefined for crossed limits; equal ones are allowed.
    if (min > max)
        throw std::invalid_argument("<max> must be greater of <min>!");
    return std::clamp(value, min, max);
}

double QuinticBlend(double t)
{
    return t * t * t * (t * (6 * t - 15) + 10);
}

double Bias(double bias, double t)
{
    // Bends the curve so that t = 0.5 gives bias itself, which must lie between 0 and 1.
    return std::pow(t, std::log(bias) / std::log(0.5));
}

double Gain(double gain, double t)
{
    // Two mirrored halves that meet at 0.5; a gain of 0.8 takes 0.25 to 0.1.
    return t < 0.5 ? Bias(1 - gain, 2 * t) / 2 : 1 - Bias(1 - gain, 2 - 2 * t) / 2;
}

} // namespace Quorvale::MathHelper
