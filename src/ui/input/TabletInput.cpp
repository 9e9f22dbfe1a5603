#include "ui/input/TabletInput.h"

#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toolkit.h"
#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {

namespace {

namespace Input = Engine::Input;
using Engine::Finger;
using Engine::FingerPhase;
using Engine::Key;
using Engine::MouseButton;

// A notch is a pinch just long enough for one step of the camera's zoom or, in a window, of the map's.
constexpr float WindowPinchPerNotch = 200;
constexpr float NotchSeconds = 0.12f;
constexpr float WheelGestureGap = 0.3f; // notches closer together than this are one pinch
// Further than any window's fade-in on opening by a pinch: the wheel has no fingers to keep closing through it.
constexpr float WheelOpeningPinch = 10000;

constexpr std::pair<Key, Vector2> KeyDirections[] = {
    {Key::A, {-1, 0}}, {Key::Left, {-1, 0}}, {Key::D, {1, 0}},  {Key::Right, {1, 0}}, {Key::W, {0, 1}},
    {Key::Up, {0, 1}}, {Key::Space, {0, 1}}, {Key::S, {0, -1}}, {Key::Down, {0, -1}},
};

Vector2 ToWorld(Vector2 screen)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

bool IsOverInterface(Vector2 screen)
{
    return Ui::Toolkit::Instance().Events().ObjectAt(screen) != nullptr;
}

} // namespace

TabletInput& TabletInput::Create(std::function<Vector2()> aimOrigin)
{
    return Engine::Instantiate<TabletInput>("TabletInput", nullptr, std::move(aimOrigin), &GameUI::IsCovered);
}

TabletInput::TabletInput(std::function<Vector2()> aimOrigin, std::function<bool()> isCovered)
    : _aimOrigin(std::move(aimOrigin)), _isCovered(std::move(isCovered))
{
}

void TabletInput::Init(Ui::Joystick& movementJoystick, Ui::Joystick& digJoystick)
{
    _movementJoystick = &movementJoystick;
    _digJoystick = &digJoystick;
}

void TabletInput::Enable()
{
    _inputEnabled = true;
    _digJoystickEvents.Clear();
    _digJoystickEvents += _digJoystick->MoveStarted.Subscribe([this] { _digJoystickHeld = true; });
    _digJoystickEvents += _digJoystick->Moved.Subscribe([this](Vector2 value) { OnDigJoystickMoved(value); });
    _digJoystickEvents += _digJoystick->TouchUp.Subscribe([this] {
        _holdTime = 0;
        _digJoystickHeld = false;
    });
}

void TabletInput::Disable()
{
    // A notch that zooms the map open (at the camera's widest view) opens it all the way, at any speed of the roll.
    const bool wheelOpens = _inputEnabled && _wheelRest > 0 && _wheelCloses;
    _inputEnabled = false;
    _pinchZoomEnabled = true;
    _digJoystickEvents.Clear();
    _functionalFingerId = _digJoystickFingerId = InvalidId;
    _digJoystickHeld = _aimingWithMouse = false;
    _holdTime = 0;
    _wheelPinch = wheelOpens ? WheelOpeningPinch : 0;
    _heldKeys.clear();
}

void TabletInput::SetupMovementJoystick(Ui::JoystickType type, bool visible)
{
    _movementJoystick->SetType(type);
    _movementJoystick->SetVisible(visible);
}

void TabletInput::SetupDigJoystick(Ui::JoystickType type, bool visible)
{
    _digJoystick->SetType(type);
    _digJoystick->SetVisible(visible);
}

void TabletInput::Update()
{
    // Before the fingers' lifts end the pinch, so that their last moves, in the frame they lift, still count.
    if (_pinchZoomEnabled)
        StepPinch();
    for (const Finger& finger : Input::Fingers()) {
        if (finger.phase == FingerPhase::Up)
            OnFingerUp(finger);
        else if (_inputEnabled && finger.phase == FingerPhase::Down)
            OnFingerDown(finger);
        else if (_inputEnabled && finger.index == _functionalFingerId)
            OnFingerHeld(finger);
    }
    if (_inputEnabled)
        StepMouseAim();
    if (_inputEnabled)
        Move.Raise(MoveAxes());
    StepWheel();
}

void TabletInput::OnFingerDown(const Finger& finger)
{
    if (_functionalFingerId == InvalidId) {
        if (_digJoystickHeld)
            return;
        if (ClicksAt(finger.position)) {
            _functionalFingerId = finger.index;
            Click.Raise(ToWorld(finger.position));
            return;
        }
    } else if (!_movementJoystick->UserArea().Contains(finger.position)) {
        ReleaseFunctionalFinger();
        _pinchZoomEnabled = true;
    }
    if (_digJoystick->UserArea().Contains(finger.position))
        _digJoystickFingerId = finger.index;
}

// By the finger's own times, not the frames it spanned: at a low frame rate a tap is still a tap.
void TabletInput::OnFingerHeld(const Finger& finger)
{
    _holdTime = static_cast<float>(finger.HeldSeconds());
    if (_holdTime > Hold)
        LongClick.Raise(ToWorld(finger.position), _holdTime);
}

void TabletInput::OnFingerUp(const Finger& finger)
{
    for (int* tracked : {&_functionalFingerId, &_digJoystickFingerId}) {
        if (*tracked != finger.index)
            continue;
        *tracked = InvalidId;
        _holdTime = 0;
        Release.Raise(ToWorld(finger.position));
    }

    if (_pinchZoomEnabled && Input::ActiveFingerCount() <= 1) {
        _pinchZoomEnabled = !_inputEnabled;
        _inZoom = false;
        PinchZoomed.Raise(0, true);
    }
}

void TabletInput::ReleaseFunctionalFinger()
{
    const auto fingers = Input::Fingers();
    const auto finger = std::ranges::find(fingers, std::exchange(_functionalFingerId, InvalidId), &Finger::index);
    _holdTime = 0;
    if (finger != fingers.end())
        Release.Raise(ToWorld(finger->position));
}

void TabletInput::OnDigJoystickMoved(Vector2 value)
{
    _holdTime += Engine::Time::Delta();
    DigJoystick.Raise(Math::Normalized(value), _holdTime);
}

void TabletInput::StepPinch()
{
    // Two fingers that were down before this frame, lifting in it or not.
    const auto fingers = Input::Fingers();
    if (fingers.size() != 2 || std::ranges::count(fingers, FingerPhase::Down, &Finger::phase) > 0)
        return;
    const Finger& a = fingers[0];
    const Finger& b = fingers[1];
    if (_inputEnabled && !_inZoom && (_digJoystickHeld || InJoystickArea(a.position) || InJoystickArea(b.position)))
        return;
    _inZoom = true;
    _pinchSpread = glm::distance(a.position, b.position);
    PinchZoomed.Raise(glm::distance(a.position - a.delta, b.position - b.delta) - _pinchSpread, false);
}

void TabletInput::StepMouseAim()
{
    if (Input::WasPressed(MouseButton::Right) && !_digJoystickHeld && !IsOverInterface(Input::MousePosition())) {
        ReleaseFunctionalFinger();
        _aimingWithMouse = _digJoystickHeld = true;
    }
    if (!_aimingWithMouse)
        return;

    const Vector2 cursor = ToWorld(Input::MousePosition());
    if (Input::IsHeld(MouseButton::Right))
        return OnDigJoystickMoved(cursor - _aimOrigin());
    _aimingWithMouse = _digJoystickHeld = false;
    _holdTime = 0;
    Release.Raise(cursor);
}

void TabletInput::StepWheel()
{
    // Over the interface the wheel is for its lists, as a click there is for its buttons.
    // Only a turned wheel asks what lies under the pointer, which walks the whole interface.
    const float wheel = Input::Wheel();
    const bool rests = wheel == 0 || _isCovered() || (_inputEnabled && IsOverInterface(Input::MousePosition()));
    const float notches = rests ? 0 : -wheel;
    if (_wheelRest <= 0 && _wheelPinch == 0)
        _wheelSpread = Engine::Screen::Size().y;
    if (_inputEnabled && notches != 0) {
        // Each notch brings the fingers that the wheel stands for a step closer, or takes them a step apart.
        const float spread = _wheelSpread / std::pow(PinchStepRatio, notches);
        _wheelPinch += _wheelSpread - spread;
        _wheelSpread = spread;
    } else {
        _wheelPinch += notches * WindowPinchPerNotch;
    }

    if (_wheelPinch != 0) {
        // The camera follows the pinch directly, so there it is spread over a few frames.
        const float notchLength = _inputEnabled ? _wheelSpread * (PinchStepRatio - 1) : WindowPinchPerNotch;
        const float most = std::max(notchLength, std::abs(_wheelPinch)) * Engine::Time::Delta() / NotchSeconds;
        const float delta = _inputEnabled ? std::clamp(_wheelPinch, -most, most) : _wheelPinch;
        _wheelPinch -= delta;
        // Under a window, fingers as far apart as make each notch a step, however many come in one frame.
        _pinchSpread = _inputEnabled ? _wheelSpread + _wheelPinch
                                     : delta / (std::pow(PinchStepRatio, delta / WindowPinchPerNotch) - 1);
        _wheelRest = WheelGestureGap;
        _wheelCloses = delta > 0;
        PinchZoomed.Raise(delta, false);
    } else if (_wheelRest > 0) {
        _wheelRest -= Engine::Time::Delta();
        if (_wheelRest <= 0)
            PinchZoomed.Raise(0, true);
    }
}

Vector2 TabletInput::MoveAxes()
{
    const bool keysRest = Input::WantsText() || _isCovered();
    Vector2 keys{0, 0};
    for (const auto& [key, direction] : KeyDirections) {
        if (keysRest || !Input::IsHeld(key))
            _heldKeys.erase(key);
        else if (Input::WasPressed(key))
            _heldKeys.insert(key);
        if (_heldKeys.contains(key))
            keys += direction;
    }
    const Vector2 held = _movementBlocked ? Vector2(0) : glm::clamp(keys + _movementJoystick->Axes(), -1.0f, 1.0f);
    return std::exchange(_scriptedMove, {}).value_or(held);
}

bool TabletInput::ClicksAt(Vector2 screen) const
{
    return _inputEnabled && !InJoystickArea(screen) && !IsOverInterface(screen);
}

bool TabletInput::InJoystickArea(Vector2 screen) const
{
    return _movementJoystick->UserArea().Contains(screen) || _digJoystick->UserArea().Contains(screen);
}

} // namespace Quorvale
