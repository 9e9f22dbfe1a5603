#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/JoystickType.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// Seconds after which a press that makes or places things counts as a hold, as long as a phone's own long press: a
// deliberate tap, or one that a busy phone delivers late, often lasts more than a quarter of a second.
inline constexpr double LongPressSeconds = 0.5;
// Fingers whose distance grows or shrinks by this factor, a quarter, make one step of the camera's zoom.
inline constexpr float PinchStepRatio = 1.25f;

// Everything that the player does with their hands arrives as one of these six events. Points are in the world.
class IInput {
public:
    virtual ~IInput() = default;

    // Once, before the first Enable.
    virtual void Init(Ui::Joystick& movementJoystick, Ui::Joystick& digJoystick) = 0;
    virtual bool Enabled() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // While blocked, Move reports rest whatever is held.
    virtual void SetMovementBlocked(bool blocked) = 0;
    virtual void SetupMovementJoystick(Ui::JoystickType type, bool visible) = 0;
    virtual void SetupDigJoystick(Ui::JoystickType type, bool visible) = 0;
    // Whether a finger put down now at this point of the screen, in pixels from its lower left, with no other finger
    // down, would be a click on the world rather than a joystick's or the interface's.
    virtual bool ClicksAt(Vector2 screen) const = 0;
    // The distance in pixels between the fingers of the pinch under way, after its last step: the wheel's pinch is
    // that of fingers as far apart as the screen's height that close a step for each notch.
    virtual float PinchSpread() const = 0;

    Engine::Event<Vector2> Move; // the axes, in every enabled frame, also at rest
    Engine::Event<Vector2> Click;
    Engine::Event<Vector2> Release;
    Engine::Event<Vector2, float> LongClick;   // (point, seconds held), every frame after a quarter of a second
    Engine::Event<Vector2, float> DigJoystick; // (direction of length 1, seconds held)
    Engine::Event<float, bool> PinchZoomed;    // (pixels by which the fingers closed, finished)
};

} // namespace Quorvale
