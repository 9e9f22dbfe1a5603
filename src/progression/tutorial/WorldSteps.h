#pragma once

#include "catalogue/ids/CraftingStation.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "engine/scene/Routine.h"
#include "progression/tutorial/TutorialStepBase.h"

#include <variant>
#include <vector>

namespace Quorvale {

class ILivingCreature;

struct StepItem {
    ItemId itemId = ItemId::Air;
    int count = 1;
};

// Shows nothing, and tops the backpack up to a count.
class AddToBackpackStep final : public TutorialStepBase {
public:
    AddToBackpackStep(TutorialController& controller, StepItem item);
    void Start() override;

private:
    StepItem _addCandidate;
};

// A lesson on a joystick, which the arrow and a swiping hand show.
class JoystickStep : public TutorialStepBase {
public:
    void Start() override;

protected:
    JoystickStep(TutorialController& controller, TutorialUITarget joystick, UIText text, HandAnimationType gesture);
    void SetupArrow() override;

    const HandAnimationType _gesture;

private:
    Stick _stick;
};

class MoveStep final : public JoystickStep {
public:
    MoveStep(TutorialController& controller, UIText text);
    void Start() override;
};

// Rise three cells above the one jumped from.
class JumpStep final : public JoystickStep {
public:
    JumpStep(TutorialController& controller, UIText text);
    void Start() override;

private:
    std::optional<int> _takeOffRow; // while in the air
};

// Reach a cell, or any cell strictly inside an area.
class ComeToPositionStep final : public JoystickStep {
public:
    ComeToPositionStep(TutorialController& controller, UIText text, Vector2i cell);
    ComeToPositionStep(TutorialController& controller, UIText text, Rect area, HandAnimationType gesture);
    void Start() override;

private:
    void SetupArrow() override { ShowGesture(_gesture); }
    bool HasArrived(Vector2i cell) const;

    std::variant<Vector2i, Rect> _target;
};

class UseActionJoystick final : public JoystickStep {
public:
    UseActionJoystick(TutorialController& controller, UIText text);
    void Start() override;
};

class ComeToCraftingStationStep final : public TutorialStepBase {
public:
    ComeToCraftingStationStep(TutorialController& controller, UIText text, CraftingStation station);
    void Start() override;

private:
    // (0, 0) when there is none within ten cells.
    Vector2i GetCraftingStationPosition() const;
    std::vector<Vector2i> StationCells() const;
    bool StandsNearStation() const;

    CraftingStation _craftingStation;
};

// Hold a finger on the world.
class TapOnScreenStep final : public TutorialStepBase {
public:
    TapOnScreenStep(TutorialController& controller, UIText text);
    void Start() override;

private:
    void SetupArrow() override;
};

// Sends a creature at the player. Any kill of its kind will do.
class KillEnemyStep final : public TutorialStepBase {
public:
    KillEnemyStep(TutorialController& controller, UIText text, EntityId kind);
    void Start() override;

private:
    ILivingCreature* SpawnTarget() const;
    Engine::Routine Follow(Engine::Handle<ILivingCreature> target);

    EntityId _targetId;
};

// Come by an item in any way; the cell only guides the arrow.
class DigStep : public TutorialStepBase {
public:
    DigStep(TutorialController& controller, UIText text, StepItem item, Vector2i cell);
    void Start() override;

private:
    StepItem _conditionItem;
    Vector2i _targetPos;
};

// The same without an arrow.
class DropStep final : public DigStep {
public:
    using DigStep::DigStep;
    void Start() override;
};

// Place tiles anywhere. Given a size, the arrow suggests a place, which is cleared if need be.
class BuildStep final : public TutorialStepBase {
public:
    BuildStep(TutorialController& controller, UIText text, std::vector<StepItem> items,
              std::optional<Vector2i> size = {});
    void Start() override;

private:
    void OnTileBuilded(ItemId tileId);

    std::vector<StepItem> _conditionItems; // still to place
    std::optional<Vector2i> _size;
};

} // namespace Quorvale
