#pragma once

#include "bake/art/Geometry.h"
#include "bake/art/Picture.h"

#include <glm/vec4.hpp>
#include <vector>

namespace Quorvale::Bake {

using Ink = glm::vec4; // premultiplied, 0..1

// A picture that is read between its pixels, in the units of its drawing. It repeats sideways.
class Swatch final {
public:
    static constexpr double Scale = 2; // pixels a unit

    Swatch(const Picture& picture, bool repeatsDownwards);

    Ink At(Point point) const;

    // Opaque in each column from the first drawn pixel down: what an edge drawing leaves of its material.
    Swatch FilledBelow() const;

private:
    int _width, _height;
    bool _repeatsDownwards;
    std::vector<Ink> _pixels;
};

uint32_t ToPixel(Ink ink);

} // namespace Quorvale::Bake
