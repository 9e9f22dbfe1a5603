#include "engine/graphics/GraphicsDevice.h"

namespace Quorvale::Engine {
namespace {

class NullDevice final : public GraphicsDevice {
public:
    bool ProducesPixels() const override { return false; }
    void BeginOffscreen(int width, int height) override { _offscreen = Image::Filled(width, height, {0, 0, 0, 0}); }
    Image EndOffscreen() override { return std::move(_offscreen); }
    void BeginPass(const View&, std::optional<Color>) override {}
    void Draw(const DrawCall&) override {}
    void EndFrame() override {}
    void Finish() override {}

private:
    Image _offscreen;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice()
{
    return std::make_unique<NullDevice>();
}

} // namespace Quorvale::Engine
