#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/Image.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvale {

namespace Engine {
class Camera;
class LineRenderer;
namespace Ui {
class RectTransform;
}
} // namespace Engine
class CameraController;

// A finger hides the cell it works on, so this shows that spot enlarged in a framed square at the top of the screen.
class MagnifyGlass final : public Engine::Behaviour {
public:
    // It starts switched off.
    static MagnifyGlass& Create();

    // `body` gives the box of the player in the world, which the lens keeps off.
    void Init(CameraController& camera, Vector2 worldSize, std::function<Bounds()> body = {});
    void Enable();
    void Disable();
    // The touched point, in the world.
    void SetPosition(Vector2 position);
    // While the element shows, the lens keeps off it: on the finger's other side, or else below it.
    void KeepClearOf(Engine::Ui::RectTransform& element);

    const Engine::Camera& Lens() const { return *_magnifyCamera; }

private:
    void Awake() override;
    void LateUpdate() override;

    Engine::PixelRect LensSquare() const;
    // What the square would cover of the elements kept clear, or nothing.
    std::optional<Rect> Blocked(const Engine::PixelRect& square) const;
    std::optional<Rect> BodyOnScreen() const;
    bool CoversBody(const Engine::PixelRect& square) const;
    // Pixels of the border that stand outside the square.
    float BorderOutside() const;
    void PlaceBorders(Engine::PixelRect square);
    static float BannerOffset();

    Engine::Camera* _magnifyCamera = nullptr;
    std::array<Engine::LineRenderer*, 4> _borders{};
    Engine::Handle<CameraController> _mainCamera;
    Vector2 _magnifyGlassPosition{}; // the touched point, on the screen
    Vector2 _worldSize{};
    std::vector<Engine::Handle<Engine::Ui::RectTransform>> _keptClear;
    std::function<Bounds()> _body;
};

} // namespace Quorvale
