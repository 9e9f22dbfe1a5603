#pragma once

#include "core/Vector2i.h"
#include "engine/base/Event.h"
#include "progression/tutorial/TutorialHand.h"
#include "progression/tutorial/UITutorialTarget.h"
#include "ui/localization/UIText.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvale {

class IInput;
class IPlayerClient;
class TutorialController;

// One lesson. Whatever it subscribes or delays belongs to `_running`, and so ends when the step does. A step may
// complete inside its own Start; it is kept until the controller goes.
class TutorialStepBase {
public:
    // UIText::None has no text.
    TutorialStepBase(TutorialController& controller, TutorialUITarget tutorialUiTarget, UIText description);
    virtual ~TutorialStepBase() = default;

    Engine::Event<> StepCompleted;

    // Its place in the script; 0 for a step that another one made.
    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    // In the words for the hand in use (see TutorialWords), looked up as it is shown.
    std::string Description() const;

    virtual void Start();
    virtual void DescriptionClicked() {}
    virtual void RaiseComplete();
    // Ends the step and its sub-step without a word.
    void Skip();

protected:
    enum class Stick { None, Movement, Dig };

    virtual void SetupArrow();
    void GetTarget();
    void ShowDescription() const;
    void ShowHint(UIText hint) const;
    // The arrow at the element, and nothing else to tap.
    void PointAt(std::optional<UITargetData> target);
    void PointAtWorld(Vector2 worldPos) const;
    void PointAtCell(Vector2i cell) const;
    // The hand on the step's element, if it has one.
    void ShowGesture(HandAnimationType gesture) const;
    // Shows a joystick at its home until the step ends.
    void Teach(Stick stick);
    void RunSubStep(std::unique_ptr<TutorialStepBase> step, std::function<void()> then);

    IPlayerClient& GetPlayer() const;
    IInput& GetInput() const;

    TutorialController& _controller;
    std::optional<UITargetData> _uiTarget;
    Engine::Tracked _running;

private:
    void End();
    void SetStickStatic(bool isStatic) const;

    TutorialUITarget _tutorialUiTarget;
    UIText _description;
    int _id = 0;
    Stick _taught = Stick::None;
    std::vector<std::unique_ptr<TutorialStepBase>> _subSteps;
};

} // namespace Quorvale
