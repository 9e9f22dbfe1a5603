#pragma once

#include "bake/worlds/Dice.h"

#include <array>
#include <vector>

namespace Quorvale::Bake {

// A smooth random field over the world, mostly within -1..1. Plain arithmetic only: the mathematical
// library's results differ between machines.
class Noise final {
public:
    // The width and height of its largest features, in cells; each further octave is half as large.
    Noise(Dice& dice, float width, float height, int octaves = 1);

    float At(int x, int y = 0) const;

private:
    float Octave(float x, float y) const;

    std::array<std::uint8_t, 512> _shuffle{};
    float _scaleX;
    float _scaleY;
    float _offsetX;
    float _offsetY;
    int _octaves;
};

// Noise for passes that visit every cell: sampled on a coarse grid, and blended a row at a time.
class NoiseRows final {
public:
    NoiseRows(Dice& dice, float width, float height, int octaves = 1);

    // Valid until the next call. Cheapest when the rows are asked for in rising order.
    const std::vector<float>& Row(int y);

private:
    void Sample(int y, std::vector<float>& row) const;

    Noise _noise;
    int _step;
    int _lowY = -1000;
    std::vector<float> _low;
    std::vector<float> _high;
    std::vector<float> _row;
};

constexpr float Mix(float from, float to, float share)
{
    return from + (to - from) * share;
}

// 0 up to `from`, 1 from `to` on, easing between. `to` may be the smaller.
constexpr float Ramp(float value, float from, float to)
{
    const float share = (value - from) / (to - from);
    return share <= 0 ? 0 : share >= 1 ? 1 : share * share * (3 - 2 * share);
}

} // namespace Quorvale::Bake
