#pragma once

#include "bake/art/Picture.h"
#include "bake/art/Sprite.h"

#include <string>

namespace Quorvale::Bake {

struct RenderedSprite {
    std::string name;
    Picture picture;
    Point pivot; // 0..1 from the lower left
};

// The part `view` of the drawing, at `scale` pixels a unit.
Picture Render(const Sprite& sprite, const Extent& view, double scale);

// In the sprite's own frame, or trimmed to what is drawn when it has none. Throws ArtError if nothing is.
RenderedSprite Render(const Sprite& sprite);

} // namespace Quorvale::Bake
