#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace Quorvale {

namespace Engine {
class QuadBatch;
}
class GroundLine;

// A background picture that knows, strip by strip of its columns, where it is empty and where it is solid. Every
// blended pixel costs a software rasteriser time, so its empty parts are never drawn, and its solid ones may be drawn
// without blending.
class ParallaxPicture final {
public:
    // Which parts of the picture a draw lays down.
    enum class Part {
        Whole,
        Solid, // only what is opaque to the last pixel, for a material that does not blend
        Rest,  // all but that
    };

    ParallaxPicture() = default;
    // Of "Art/Backgrounds"; one that is missing draws nothing.
    explicit ParallaxPicture(const std::string& name);

    Vector2 PixelSize() const { return _texture ? _texture->Size() : Vector2(1); }
    // The share of its height, from the bottom, in which every pixel is opaque.
    float SolidShare() const { return _solid; }
    // The lowest height, over a span of x in the area, below which the area is opaque; Nowhere if the span misses it.
    float SolidTopOver(const Rect& area, float left, float right) const;
    // The highest that it answers over any span.
    float SolidTopMost(const Rect& area) const;

    // What hides it from below, over a span of x.
    class Cover {
    public:
        virtual float Below(float left, float right) const = 0;

    protected:
        ~Cover() = default;
    };

    // Leaves out what lies below the floor, and what the cover hides.
    void Draw(Engine::QuadBatch& batch, const Rect& area, float floor, Color32 tint, Part part = Part::Whole,
              const Cover* cover = nullptr) const;
    // Fills the area with the picture's bottom row, which is solid or not drawn at all, but for what the ground hides.
    void DrawFoot(Engine::QuadBatch& batch, const Rect& area, Color32 tint, const GroundLine* ground = nullptr) const;

private:
    // Of its height, from the bottom.
    struct Strip {
        float left, right; // shares of its width
        float solid, used; // below the first is opaque, above the second is empty
    };

    void FindStrips(const Engine::Image& image);
    void JoinStrips(float picturePixels);

    Engine::TexturePtr _texture;
    std::vector<Strip> _strips{{0, 1, 0, 1}};
    float _solid = 0;
};

} // namespace Quorvale
