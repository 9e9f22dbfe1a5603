#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A rectangle of a texture.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;           // pixels from the texture's lower left
    Vector2 pivot{0.5f}; // 0..1 from the sprite's lower left
    Vector4 border{};    // nine-slice margins in pixels: left, bottom, right, top
    float pixelsPerUnit = 64;
    bool hollow = false; // of nine slices, the middle one is empty and is not drawn
    // Insets from the sides, in pixels as the border, of parts that the device draws alike however it samples them:
    // nothing shows within `empty`, and all within `opaque` hides what is under it.
    std::optional<Vector4> empty;
    std::optional<Vector4> opaque;

    // By "<Atlas>/<name>"; null when there is no such sprite.
    static SpritePtr Find(std::string_view path);
    static SpritePtr Create(TexturePtr texture, Rect rect, Vector2 pivot = Vector2(0.5f), float pixelsPerUnit = 64);

    // The rectangle in texture coordinates.
    Rect Uv() const;
    // In world units.
    Vector2 Size() const;
    // In world units, with the pivot at the origin.
    Rect LocalRect() const;
};

class SpriteAtlas final {
public:
    using SpritesByName = std::map<std::string, SpritePtr, std::less<>>;

    // "Art/Atlases/<name>" and the pictures beside it that hold some of its sprites ("UiScreens"), read once; an
    // atlas that is missing has no sprites.
    static std::shared_ptr<const SpriteAtlas> Load(const std::string& name);

    SpritePtr Find(std::string_view name) const;
    // The pictures that its sprites lie in, the atlas's own first.
    const std::vector<TexturePtr>& Pictures() const { return _pictures; }

private:
    SpritesByName _sprites;
    std::vector<TexturePtr> _pictures;
};

} // namespace Quorvale::Engine
