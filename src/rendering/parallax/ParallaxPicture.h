#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"

#include <string>

namespace Quorvale {

namespace Engine {
class QuadBatch;
}

// A background picture that knows which of its rows are empty and which are solid. Every blended pixel costs a
// software rasteriser time, so empty and hidden rows are never drawn.
class ParallaxPicture final {
public:
    ParallaxPicture() = default;
    // Of "Art/Backgrounds"; one that is missing draws nothing.
    explicit ParallaxPicture(const std::string& name);

    Vector2 PixelSize() const { return _texture ? _texture->Size() : Vector2(1); }
    // The share of its height, from the bottom, in which every pixel is opaque.
    float SolidShare() const { return _solid; }

    // Leaves out what lies below the floor.
    void Draw(Engine::QuadBatch& batch, const Rect& area, float floor, Color32 tint) const;
    // Fills the area with the picture's bottom row.
    void DrawFoot(Engine::QuadBatch& batch, const Rect& area, Color32 tint) const;

private:
    void FindRows(const Engine::Image& image);

    Engine::TexturePtr _texture;
    float _solid = 0;
    float _used = 1; // the share below the empty rows at its top
};

} // namespace Quorvale
