#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace Quorvale::Engine {
namespace {

// Makes nothing, but keeps count of what a real device would make, and where.
class NullDevice final : public GraphicsDevice {
public:
    bool ProducesPixels() const override { return false; }
    bool UsesPixelsOf(const Texture&) const override { return false; }
    bool Holds(const Texture& texture) const override
    {
        const auto found = _textures.find(&texture);
        return found != _textures.end() && found->second.lock().get() == &texture;
    }
    // So that each draw of a kept mesh brings its triangles, as a streamed one does.
    bool Holds(const KeptMesh&) const override { return false; }
    TextureMemory TextureBytes() const override { return {.textures = static_cast<int>(_textures.size())}; }
    void BeginOffscreen(int width, int height) override { _offscreen = Image::Filled(width, height, {0, 0, 0, 0}); }
    Image EndOffscreen() override { return std::move(_offscreen); }
    void BeginPass(const View&, std::optional<Color>) override {}

    // A crowd draws one body after another, each with a material of its own but the shader and picture of the last.
    void Draw(const DrawCall& call) override
    {
        const std::string& shader = call.material ? call.material->shader : NoShader;
        if (shader != _lastShader) { // unequal to every name before the first draw
            if (Make(shader))
                ++_madeByDraws;
            _lastShader = shader;
        }
        if (call.texture && (call.texture != _lastTexture || _lastTextureLife.expired())) {
            if (Make(*call.texture))
                ++_madeByDraws;
            _lastTexture = call.texture;
            _lastTextureLife = call.texture->weak_from_this();
        }
    }

    void Prepare(Texture& texture) override { Make(texture); }
    void Prepare(const Material& material) override { Make(material.shader); }
    int TakeMadeByDraws() override { return std::exchange(_madeByDraws, 0); }

    void EndFrame() override
    {
        std::erase_if(_textures, [](const auto& entry) { return entry.second.expired(); });
    }

    void Finish() override {}

private:
    // Each answers whether it was made now.
    bool Make(const std::string& shader) { return _shaders.insert(shader).second; }

    bool Make(Texture& texture)
    {
        // An expired entry means that a new texture has the address of an old one.
        std::weak_ptr<Texture>& seen = _textures[&texture];
        if (!seen.expired())
            return false;
        seen = texture.weak_from_this();
        return true;
    }

    static inline const std::string NoShader;

    Image _offscreen;
    std::unordered_map<const Texture*, std::weak_ptr<Texture>> _textures;
    std::set<std::string> _shaders;
    int _madeByDraws = 0;
    std::optional<std::string> _lastShader;
    const Texture* _lastTexture = nullptr;
    std::weak_ptr<Texture> _lastTextureLife;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice()
{
    return std::make_unique<NullDevice>();
}

} // namespace Quorvale::Engine
