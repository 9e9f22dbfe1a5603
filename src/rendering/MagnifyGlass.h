#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/Image.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <array>

namespace Quorvale {

namespace Engine {
class Camera;
class LineRenderer;
} // namespace Engine
class CameraController;

// A finger hides the cell it works on, so this shows that spot enlarged in a framed square at the top of the screen.
class MagnifyGlass final : public Engine::Behaviour {
public:
    // It starts switched off.
    static MagnifyGlass& Create();

    void Init(CameraController& camera, Vector2 worldSize);
    void Enable();
    void Disable();
    // The touched point, in the world.
    void SetPosition(Vector2 position);

    const Engine::Camera& Lens() const { return *_magnifyCamera; }

private:
    void Awake() override;
    void LateUpdate() override;

    Engine::PixelRect LensSquare() const;
    void PlaceBorders(Engine::PixelRect square);
    static float BannerOffset();

    Engine::Camera* _magnifyCamera = nullptr;
    std::array<Engine::LineRenderer*, 4> _borders{};
    Engine::Handle<CameraController> _mainCamera;
    Vector2 _magnifyGlassPosition{}; // the touched point, on the screen
    Vector2 _worldSize{};
};

} // namespace Quorvale
