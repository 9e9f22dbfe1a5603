#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"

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

    void Draw(const DrawCall& call) override
    {
        if (Make(call.material ? call.material->shader : ""))
            ++_madeByDraws;
        if (call.texture && Make(*call.texture))
            ++_madeByDraws;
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

    Image _offscreen;
    std::unordered_map<const Texture*, std::weak_ptr<Texture>> _textures;
    std::set<std::string> _shaders;
    int _madeByDraws = 0;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice()
{
    return std::make_unique<NullDevice>();
}

} // namespace Quorvale::Engine
