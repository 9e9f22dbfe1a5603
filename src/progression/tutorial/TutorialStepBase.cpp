/*
 * Runs the common life of a lesson: find the control, put the arrow on it, show the text, and
 * later take all of that down. The arrow, hand and protector are reached through the controller
 * and shared between steps, so a step must release them before the next one starts. Derived steps
 * override Start or SetupArrow and finish through RaiseComplete, while Skip ends a step silently.
 */
#include "progression/tutorial/TutorialStepBase.h"

#include "core/IMainInstance.h"
#include "player/IPlayerClient.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "progression/tutorial/TutorialController.h"
#include "progression/tutorial/TutorialWords.h"
#include "ui/IInput.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

TutorialStepBase::TutorialStepBase(TutorialController& controller, TutorialUITarget tutorialUiTarget,
                                   UIText description)
    : _controller(controller), _tutorialUiTarget(tutorialUiTarget), _description(description)
{
}

std::string TutorialStepBase::Description() const
{
    if (_description == UIText::None)
        return {};
    return _controller.GetMainInstance().GetLocalizationController().GetDescription(
        TutorialWords::ForHand(_description));
}

void TutorialStepBase::Start()
{
    // SetupArrow reads `_uiTarget`, so the lookup comes first.
    GetTarget();
    SetupArrow();
    ShowDescription();
}

void TutorialStepBase::RaiseComplete()
{
    // Cleans up before raising, because a listener may start the next step at once, and a later
    // End would switch off the arrow and hand which that step had just set up.
    End();
    StepCompleted.Raise();
}

void TutorialStepBase::Skip()
{
    if (!_subSteps.empty())
        _subSteps.back()->Skip();
    End();
}

void TutorialStepBase::End()
{
    _running.EndLife();
    // Reads `_taught`, so this must run before the field is reset; otherwise the joystick would
    // stay static.
    SetStickStatic(false);
    _taught = Stick::None;
    _controller.Arrow().Disable();
    _controller.Protector().DisableProtection();
    _controller.Hand().Disable();
}

void TutorialStepBase::GetTarget()
{
    _uiTarget = _controller.FindTarget(_tutorialUiTarget);
}

void TutorialStepBase::SetupArrow()
{
    if (!_uiTarget)
        return;
    _controller.Arrow().SetUITarget(_uiTarget->rect, _uiTarget->pivot, TargetState::None);
    _controller.Arrow().Enable();
    _controller.Protector().Protect(_uiTarget->rect.Get());
}

void TutorialStepBase::ShowDescription() const
{
    _controller.ShowText(Description());
}

void TutorialStepBase::ShowHint(UIText hint) const
{
    _controller.ShowText(
        _controller.GetMainInstance().GetLocalizationController().GetDescription(TutorialWords::ForHand(hint)));
}

void TutorialStepBase::PointAt(std::optional<UITargetData> target)
{
    _uiTarget = std::move(target);
    // The qualified call bypasses overrides, so a step with its own SetupArrow still gets the
    // plain arrow and the protection. With no target the arrow stays as it was.
    TutorialStepBase::SetupArrow();
}

void TutorialStepBase::PointAtWorld(Vector2 worldPos) const
{
    _controller.Arrow().SetWorldTarget(worldPos);
    _controller.Arrow().Enable();
}

// The arrow's tip reaches about a tile below its place, and so into the cell.
void TutorialStepBase::PointAtCell(Vector2i cell) const
{
    PointAtWorld(cell.ToVector2() + Vector2(0, 1.2f));
}

void TutorialStepBase::ShowGesture(HandAnimationType gesture) const
{
    if (!_uiTarget)
        return;
    TutorialHand& hand = _controller.Hand();
    hand.SetUITarget(_uiTarget->rect, Pivot::Center, TargetState::HUD);
    hand.PlayAnimation(gesture);
    hand.Enable();
}

void TutorialStepBase::Teach(Stick stick)
{
    _taught = stick;
    SetStickStatic(true);
}

void TutorialStepBase::SetStickStatic(bool isStatic) const
{
    const auto type = isStatic ? Ui::JoystickType::Static : Ui::JoystickType::Dynamic;
    if (_taught == Stick::Movement)
        GetInput().SetupMovementJoystick(type, true);
    else if (_taught == Stick::Dig)
        GetInput().SetupDigJoystick(type, true);
}

void TutorialStepBase::RunSubStep(std::unique_ptr<TutorialStepBase> step, std::function<void()> then)
{
    TutorialStepBase& started = *_subSteps.emplace_back(std::move(step));
    // Subscribes before Start, since a step may complete inside it. The reference stays valid if
    // `then` adds another sub-step, as the vector moves its pointers and not the steps.
    started.StepCompleted.Subscribe(_running, std::move(then));
    started.Start();
}

IPlayerClient& TutorialStepBase::GetPlayer() const
{
    return _controller.GetPlayer();
}

IInput& TutorialStepBase::GetInput() const
{
    return *GetPlayer().Input();
}

} // namespace Quorvale
