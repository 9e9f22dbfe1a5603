/*
 * Makes smooth random fields by blending slopes set at the corners of a grid. A Noise draws its
 * offsets and shuffled table from the dice once, after which At gives the same value for the same
 * cell. NoiseRows samples such a field sparsely and keeps the two grid rows around the last one
 * asked for.
 */
#include "bake/worlds/Noise.h"

#include "bake/worlds/Land.h"

#include <algorithm>
#include <numeric>

namespace Quorvale::Bake {
namespace {

// Sixteen directions of about unit length, 22.5 degrees apart; the mask of 15 in Octave relies on
// the count.
constexpr float Gradients[16][2] = {
    {1, 0},          {0.92f, 0.38f},  {0.71f, 0.71f},  {0.38f, 0.92f},   {0, 1},           {-0.38f, 0.92f},
    {-0.71f, 0.71f}, {-0.92f, 0.38f}, {-1, 0},         {-0.92f, -0.38f}, {-0.71f, -0.71f}, {-0.38f, -0.92f},
    {0, -1},         {0.38f, -0.92f}, {0.71f, -0.71f}, {0.92f, -0.38f},
};

float Ease(float t)
{
    // Slope and curvature are zero at 0 and 1, so no creases show where grid squares meet.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

Noise::Noise(Dice& dice, float width, float height, int octaves)
    : _scaleX(1 / width),
      _scaleY(1 / height),
      _offsetX(dice.Within(16, 64)),
      _offsetY(dice.Within(16, 64)),
      _octaves(octaves)
{
    constexpr int Half = 256;
    std::iota(_shuffle.begin(), _shuffle.begin() + Half, std::uint8_t{0});
    for (int i = Half - 1; i > 0; --i)
        std::swap(_shuffle[i], _shuffle[dice.Between(0, i)]);
    // The second copy lets Octave add a row of up to 255 to a shuffled value of up to 255 without
    // wrapping: 510 is still inside the table.
    std::copy_n(_shuffle.begin(), Half, _shuffle.begin() + Half);
}

float Noise::At(int x, int y) const
{
    float u = static_cast<float>(x) * _scaleX + _offsetX;
    float v = static_cast<float>(y) * _scaleY + _offsetY;
    float sum = 0;
    float weight = 1.5f;
    for (int octave = 0; octave < _octaves; ++octave) {
        sum += weight * Octave(u, v);
        // Not quite 2, so the grids of the octaves do not line up, as each octave is zero at its
        // own grid points.
        u *= 2.03f;
        v *= 2.03f;
        weight *= 0.45f;
    }
    return sum;
}

float Noise::Octave(float x, float y) const
{
    // The cast rounds down only for positive values, which the offsets of at least 16 ensure
    // throughout the world.
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const float u = x - static_cast<float>(column);
    const float v = y - static_cast<float>(row);
    const auto corner = [&](int right, int up) {
        const float* gradient = Gradients[_shuffle[_shuffle[(column + right) & 255] + ((row + up) & 255)] & 15];
        return gradient[0] * (u - static_cast<float>(right)) + gradient[1] * (v - static_cast<float>(up));
    };
    const float across = Ease(u);
    return Mix(Mix(corner(0, 0), corner(1, 0), across), Mix(corner(0, 1), corner(1, 1), across), Ease(v));
}

NoiseRows::NoiseRows(Dice& dice, float width, float height, int octaves)
    : _noise(dice, width, height, octaves),
      _step(std::clamp((static_cast<int>(std::min(width, height)) >> (octaves - 1)) / 3, 2, 8)),
      _low(Land::Width),
      _high(Land::Width),
      _row(Land::Width)
{
}

const std::vector<float>& NoiseRows::Row(int y)
{
    const int lowY = y - y % _step;
    if (lowY != _lowY) {
        // One grid row further up, the old upper row becomes the lower one and only one row is
        // sampled.
        if (lowY == _lowY + _step)
            _low.swap(_high);
        else
            Sample(lowY, _low);
        Sample(lowY + _step, _high);
        _lowY = lowY;
    }
    const float share = static_cast<float>(y - lowY) / static_cast<float>(_step);
    for (int x = 0; x < Land::Width; ++x)
        _row[x] = Mix(_low[x], _high[x], share);
    return _row;
}

void NoiseRows::Sample(int y, std::vector<float>& row) const
{
    const float perCell = 1 / static_cast<float>(_step);
    float left = _noise.At(0, y);
    for (int start = 0; start < Land::Width; start += _step) {
        const float right = _noise.At(start + _step, y);
        // The last stretch is cut off at the world's edge, though its right sample may lie beyond.
        for (int x = start; x < std::min(start + _step, Land::Width); ++x)
            row[x] = Mix(left, right, static_cast<float>(x - start) * perCell);
        left = right;
    }
}

} // namespace Quorvale::Bake
