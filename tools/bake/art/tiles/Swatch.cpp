/*
 * Turns a picture into float colours that can be sampled between pixels, and derives from an edge
 * drawing the mask of what lies beneath it.
 */
#include "bake/art/tiles/Swatch.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Bake {

Swatch::Swatch(const Picture& picture, bool repeatsDownwards)
    : _width(picture.Width()), _height(picture.Height()), _repeatsDownwards(repeatsDownwards)
{
    _pixels.reserve(size_t(_width) * size_t(_height));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const uint32_t argb = picture.Pixel(x, y);
            _pixels.push_back(Ink((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24) / 255.0f);
        }
}

Ink Swatch::At(Point point) const
{
    // Pixel centres lie at halves. Adding a whole width keeps the index from going negative up to
    // almost one width left of the drawing; at x = 0 the last and first columns mix equally, which
    // hides the seam.
    const double x = point.x * Scale - 0.5 + _width, y = point.y * Scale - 0.5 + (_repeatsDownwards ? _height : 0);
    const int left = int(std::floor(x)), top = int(std::floor(y));
    const float across = float(x - left), down = float(y - top);
    const auto inRow = [&](int row) {
        const Ink* pixels =
            &_pixels[size_t(_width) * size_t(_repeatsDownwards ? row % _height : std::clamp(row, 0, _height - 1))];
        return pixels[left % _width] * (1 - across) + pixels[(left + 1) % _width] * across;
    };
    return inRow(top) * (1 - down) + inRow(top + 1) * down;
}

Swatch Swatch::FilledBelow() const
{
    // Lagging behind the drawing keeps the material from showing through the outline's soft outer pixels.
    const size_t width = size_t(_width), lag = 2 * width;
    Swatch filled = *this;
    // Runs from the top down, since each pixel takes at least the value above it. Alphas of 0, 0.3
    // and 1 in rows 0 to 2 give 0.6 in row 3 and 1 from row 4 on.
    for (size_t i = 0; i < _pixels.size(); ++i)
        filled._pixels[i] =
            Ink(i < lag ? 0 : std::max(filled._pixels[i - width].a, std::min(1.0f, 2 * _pixels[i - lag].a)));
    return filled;
}

uint32_t ToPixel(Ink ink)
{
    const auto byte = [](float value) { return uint32_t(std::floor(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f)); };
    return byte(ink.a) << 24 | byte(ink.r) << 16 | byte(ink.g) << 8 | byte(ink.b);
}

} // namespace Quorvale::Bake
