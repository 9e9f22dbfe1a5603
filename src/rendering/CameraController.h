#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class Camera;
}
class IPlayer;
class Parallaxing;

// The game's main camera: follows the player, paused or not, and zooms in steps at which a tile is a whole number of
// pixels. Sizes are half the height of the view, in tiles.
class CameraController final : public Engine::Behaviour {
public:
    static constexpr float MinCamSize = 2.5f;
    static constexpr float ZOOM_SPEED = 0.01f; // size per unit of pinch

    // Makes the scene object "Main Camera".
    static CameraController& Create();

    // Begins to follow, and sets up the background.
    void Init(IPlayer& player);
    // A forced step moves no background layer sideways.
    void UpdatePos(bool force);
    // One step of a pinch; a positive value widens the view. The gesture ends on a whole step, which is remembered as
    // the player's choice if the view moved: the end of a lift that zoomed nothing, such as a tap, chooses nothing.
    void PinchZoom(float zoomValue, bool finished);

    Engine::Camera& Cam() const { return *_camera; }
    float CurrentCamSize() const;
    static float MaxCamSize();
    bool IsMaxZoom() const { return _actualCamSize == MaxCamSize(); }
    // The pinch, in pixels by which the fingers close, that takes the view to its widest.
    float PinchToWidest() const { return (MaxCamSize() - _actualCamSize) / ZOOM_SPEED; }
    // The pinch that takes the view that many steps of its scale wider (or narrower, when negative) from where the
    // fingers have taken it, as far as the camera's limits; and how many steps wider it can go.
    float PinchForSteps(float steps) const;
    float StepsToWidest() const;
    // The screen's width over its height.
    static float ScreenFactor();

    // After each step of a pinch, but not its end, and after the window is resized.
    Engine::Event<> CamSizeChanged;

private:
    void Awake() override;
    void LateUpdate() override;

    static float InitialSize();
    static float SnappedInitialSize();
    void Settle(float size);
    void FollowResize();
    bool GetNextSize(float zoomStep);

    Engine::Camera* _camera = nullptr;
    Engine::Handle<IPlayer> _player;
    Engine::Handle<Parallaxing> _parallax;
    Engine::Connection _onBiomeChanged;
    Vector2 _screenSize{};
    float _lastPerfectSize = 0;
    float _nextPerfectSize = 0;
    float _actualCamSize = 0; // where the fingers have taken it, before snapping
    bool _zoomed = false;     // since the last gesture's end
};

} // namespace Quorvale
