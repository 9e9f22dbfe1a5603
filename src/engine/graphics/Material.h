#pragma once

#include "engine/base/Enum.h"
#include "engine/graphics/ShaderValues.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace Quorvale::Engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

QUORVALE_ENUM(BlendMode, int, Alpha, Additive, Opaque);

// A shader and the values it draws with. Wherever a material may be null, null draws unlit and alpha-blended.
class Material final : public ShaderValues {
public:
    // "Materials/<name>.json", shared by all who ask for it; null when it is missing.
    static MaterialPtr Load(const std::string& name);
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }
    // This material drawing from another picture, which it samples as this one samples its own.
    MaterialPtr WithTexture(const std::string& path) const;

    std::string name;
    std::string shader; // "Shaders/<shader>.vert"; empty for the unlit one
    BlendMode blend = BlendMode::Alpha;
    Color color{1, 1, 1, 1};
    TexturePtr mainTexture; // for geometry that brings no texture of its own
    Vector2 textureOffset{0};
    Vector2 textureScale{1};
};

} // namespace Quorvale::Engine
