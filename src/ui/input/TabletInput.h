#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/IInput.h"

#include <functional>
#include <optional>
#include <set>

namespace Quorvale {

namespace Engine {
struct Finger;
enum class Key;
} // namespace Engine

// Turns fingers and the two joysticks into the player's input. Keys stand in for the movement joystick, the left mouse
// button for a finger, the right one for the dig joystick and the wheel, outside the interface, for a pinch.
class TabletInput final : public Engine::Behaviour, public IInput {
public:
    static constexpr float Hold = 0.25f; // seconds until a touch is a long one

    // `aimOrigin` gives the point of the world from which the right mouse button aims: the player's centre.
    static TabletInput& Create(std::function<Vector2()> aimOrigin);

    // Keys and wheel rest while `isCovered` says so.
    TabletInput(std::function<Vector2()> aimOrigin, std::function<bool()> isCovered);

    void Init(Ui::Joystick& movementJoystick, Ui::Joystick& digJoystick) override;
    bool Enabled() const override { return _inputEnabled; }
    void Enable() override;
    void Disable() override;
    void SetMovementBlocked(bool blocked) override { _movementBlocked = blocked; }
    void SetupMovementJoystick(Ui::JoystickType type, bool visible) override;
    void SetupDigJoystick(Ui::JoystickType type, bool visible) override;
    bool ClicksAt(Vector2 screen) const override;
    float PinchSpread() const override { return _pinchSpread; }

    // Pins the movement joystick in view, whatever is asked.
    void SetVisible(bool) { SetupMovementJoystick(Ui::JoystickType::Static, true); }

    // Takes the place of the joystick and keys in the next Move, which is a whole step of the player's physics and so
    // must come only once a frame.
    void ScriptNextMove(Vector2 axes) { _scriptedMove = axes; }

private:
    static constexpr int InvalidId = -1;

    void Update() override;

    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerHeld(const Engine::Finger& finger);
    void OnFingerUp(const Engine::Finger& finger);
    void OnDigJoystickMoved(Vector2 value);
    void ReleaseFunctionalFinger();
    void StepPinch();
    void StepMouseAim();
    void StepWheel();
    Vector2 MoveAxes();
    bool InJoystickArea(Vector2 screen) const;

    std::function<Vector2()> _aimOrigin;
    std::function<bool()> _isCovered;
    Ui::Joystick* _movementJoystick = nullptr;
    Ui::Joystick* _digJoystick = nullptr;
    Engine::Connections _digJoystickEvents;
    bool _inputEnabled = false;
    bool _movementBlocked = false;
    float _holdTime = 0; // shared by the functional finger and the dig joystick
    bool _digJoystickHeld = false;
    int _functionalFingerId = InvalidId;
    int _digJoystickFingerId = InvalidId;
    bool _pinchZoomEnabled = false;
    bool _inZoom = false;
    float _pinchSpread = 0;
    std::set<Engine::Key> _heldKeys; // only those pressed since the input was enabled
    bool _aimingWithMouse = false;
    float _wheelPinch = 0;     // still to be reported
    float _wheelSpread = 0;    // of the fingers that the wheel stands for, once it has reported all it has
    float _wheelRest = 0;      // seconds until the wheel's gesture counts as finished
    bool _wheelCloses = false; // the wheel's gesture is that of closing fingers
    std::optional<Vector2> _scriptedMove;
};

} // namespace Quorvale
