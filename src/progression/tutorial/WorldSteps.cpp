/*
 * Carries out the lessons that are played in the world, such as moving, jumping, reaching a place,
 * fighting, gathering and building. A typical Start shows text or pointers and then subscribes to
 * events of the player, input or backpack under `_running`. The handler tests the step's condition
 * and calls RaiseComplete, which drops those subscriptions and hides the pointers. Some steps also
 * test the condition in Start, and return before the world arrow is set. Steps that call the base
 * Start reach their own SetupArrow through it.
 */
#include "progression/tutorial/WorldSteps.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "items/IBackpack.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "progression/tutorial/BuildingPlace.h"
#include "progression/tutorial/TutorialArrow.h"
#include "progression/tutorial/TutorialController.h"
#include "ui/IInput.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/hud/PlayerHud.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int JumpRows = 3;
// Tighter than the reach used once the step is running. A player who begins 3 cells away is not
// yet there, but a later change of cell that leaves them 3 cells away on the ground completes the
// step.
constexpr float PointReachAtStart = 2;
constexpr float PointReach = 5;
constexpr float StationReach = 3;
constexpr int StationSearchRadius = 10;
constexpr int EnemyDistance = 15;
// Added to a cell's coordinates: cell (10, 4) puts the arrow at (10.5, 5.5).
constexpr Vector2 AbovePlace{0.5f, 1.5f};
constexpr Vector2 AboveEnemy{0, 3};

MovementController& MovementOf(const IPlayerClient& player)
{
    return player.GetPlayerController().GetMovementController();
}

// The reach is exclusive, and a player in mid-air does not count, so flying or falling past the
// cell is not an arrival.
bool StandsNear(const IPlayerClient& player, Vector2i cell, float reach)
{
    return Vector2i::Distance(player.CurrentPosWorld(), cell) < reach && MovementOf(player).IsGrounded();
}

} // namespace

AddToBackpackStep::AddToBackpackStep(TutorialController& controller, StepItem item)
    : TutorialStepBase(controller, TutorialUITarget::None, UIText::None), _addCandidate(item)
{
}

void AddToBackpackStep::Start()
{
    IBackpack& backpack = *GetPlayer().GetBackpack();
    // Adds the shortfall alone: with 5 wanted and 3 held, 2 are added. A negative count is taken
    // as zero, so it cannot raise the amount above what the step asks for.
    const int lacking = _addCandidate.count - std::max(backpack.GetItemCount(_addCandidate.itemId), 0);
    if (lacking > 0)
        backpack.AddItem(ItemSet::GetItem(_addCandidate.itemId), lacking, OriginOfItem::Generated);
    RaiseComplete();
}

JoystickStep::JoystickStep(TutorialController& controller, TutorialUITarget joystick, UIText text,
                           HandAnimationType gesture)
    : TutorialStepBase(controller, joystick, text),
      _gesture(gesture),
      _stick(joystick == TutorialUITarget::LeftJoystick ? Stick::Movement : Stick::Dig)
{
}

void JoystickStep::Start()
{
    TutorialStepBase::Start();
    Teach(_stick);
}

// Unlike the base version it does not call Protect, and it adds the hand. Without a target neither
// pointer appears, though the lesson still runs.
void JoystickStep::SetupArrow()
{
    if (!_uiTarget)
        return;
    _controller.Arrow().SetUITarget(_uiTarget->rect, _uiTarget->pivot, TargetState::HUD);
    _controller.Arrow().Enable();
    ShowGesture(_gesture);
}

MoveStep::MoveStep(TutorialController& controller, UIText text)
    : JoystickStep(controller, TutorialUITarget::LeftJoystick, text, HandAnimationType::SwipeRight)
{
}

void MoveStep::Start()
{
    JoystickStep::Start();
    GetPlayer().WorldPositionChanhged.Subscribe(_running, [this](IEntity&, Vector2i from, Vector2i to) {
        // A change of row alone, as in a fall or a jump straight up, does not count as moving.
        if (from.x != to.x)
            RaiseComplete();
    });
}

JumpStep::JumpStep(TutorialController& controller, UIText text)
    : JoystickStep(controller, TutorialUITarget::LeftJoystick, text, HandAnimationType::SwipeTop)
{
}

void JumpStep::Start()
{
    JoystickStep::Start();
    MovementOf(GetPlayer()).GroundStateChanged.Subscribe(_running, [this](bool grounded) {
        // Remembers the row at take-off and forgets it on landing, so height gained by climbing in
        // separate hops does not add up. From row 10, the jump must reach row 13 before the player
        // lands.
        _takeOffRow = grounded ? std::nullopt : std::optional(GetPlayer().CurrentPosWorld().y);
    });
    GetPlayer().WorldPositionChanhged.Subscribe(_running, [this](IEntity&, Vector2i, Vector2i to) {
        if (_takeOffRow && to.y - *_takeOffRow >= JumpRows)
            RaiseComplete();
    });
}

ComeToPositionStep::ComeToPositionStep(TutorialController& controller, UIText text, Vector2i cell)
    : JoystickStep(controller, TutorialUITarget::LeftJoystick, text, HandAnimationType::None), _target(cell)
{
}

ComeToPositionStep::ComeToPositionStep(TutorialController& controller, UIText text, Rect area,
                                       HandAnimationType gesture)
    : JoystickStep(controller, TutorialUITarget::LeftJoystick, text, gesture), _target(area)
{
}

void ComeToPositionStep::Start()
{
    JoystickStep::Start();
    const auto* point = std::get_if<Vector2i>(&_target);
    // Must return here: RaiseComplete has already hidden the arrow, and pointing at the cell
    // afterwards would switch it on again for a finished step.
    if (point && StandsNear(GetPlayer(), *point, PointReachAtStart))
        return RaiseComplete();

    if (point)
        PointAtWorld(point->ToVector2() + AbovePlace);
    else
        PointAtWorld(std::get<Rect>(_target).Center());
    GetPlayer().WorldPositionChanhged.Subscribe(_running, [this](IEntity&, Vector2i, Vector2i to) {
        if (HasArrived(to))
            RaiseComplete();
    });
}

bool ComeToPositionStep::HasArrived(Vector2i cell) const
{
    if (const auto* point = std::get_if<Vector2i>(&_target))
        return StandsNear(GetPlayer(), *point, PointReach);
    const Rect& area = std::get<Rect>(_target);
    const Vector2 at = cell.ToVector2();
    // Cells on the area's lower x and y bounds are left out: with area.x at 4, a cell at x 4 fails
    // and one at x 5 may pass.
    return at.x > area.x && at.y > area.y && area.Contains(at);
}

UseActionJoystick::UseActionJoystick(TutorialController& controller, UIText text)
    : JoystickStep(controller, TutorialUITarget::RightJoystick, text, HandAnimationType::SwipeRight)
{
}

void UseActionJoystick::Start()
{
    JoystickStep::Start();
    GetInput().DigJoystick.Subscribe(_running, [this](Vector2, float) { RaiseComplete(); });
}

ComeToCraftingStationStep::ComeToCraftingStationStep(TutorialController& controller, UIText text,
                                                     CraftingStation station)
    : TutorialStepBase(controller, TutorialUITarget::None, text), _craftingStation(station)
{
}

void ComeToCraftingStationStep::Start()
{
    ShowDescription();
    if (StandsNearStation())
        return RaiseComplete();

    PointAtWorld(GetCraftingStationPosition().ToVector2() + AbovePlace);
    // Takes any arguments, so that one check serves two events with different parameters.
    const auto check = [this](const auto&...) {
        if (StandsNearStation())
            RaiseComplete();
    };
    GetPlayer().WorldPositionChanhged.Subscribe(_running, check);
    // A jump may end beside the station without another change of cell.
    MovementOf(GetPlayer()).GroundStateChanged.Subscribe(_running, check);
}

Vector2i ComeToCraftingStationStep::GetCraftingStationPosition() const
{
    // The arrow's place is worked out once in Start from this first cell, whereas the arrival test
    // searches again on each event.
    const std::vector<Vector2i> cells = StationCells();
    return cells.empty() ? Vector2i(0, 0) : cells.front();
}

// In the order of the search, column by column from the left.
std::vector<Vector2i> ComeToCraftingStationStep::StationCells() const
{
    const IWorld& world = _controller.GetMainInstance().GetWorld();
    std::vector<Vector2i> cells;
    // Covers 21 by 21 cells around where the player is now, so the result changes as the player
    // walks.
    for (int x = -StationSearchRadius; x <= StationSearchRadius; ++x) {
        for (int y = -StationSearchRadius; y <= StationSearchRadius; ++y) {
            const Vector2i cell = GetPlayer().CurrentPosWorld() + Vector2i(x, y);
            if (world.GetTileData(cell).GetTileSettings().GetCraftingStation() == _craftingStation)
                cells.push_back(cell);
        }
    }
    return cells;
}

// Near any cell of the station: measured to the first cell that the search finds alone, a player who stands beside a
// wide station on its right is not near it, and must walk into it before the step notices.
bool ComeToCraftingStationStep::StandsNearStation() const
{
    return std::ranges::any_of(StationCells(),
                               [this](Vector2i cell) { return StandsNear(GetPlayer(), cell, StationReach); });
}

TapOnScreenStep::TapOnScreenStep(TutorialController& controller, UIText text)
    : TutorialStepBase(controller, TutorialUITarget::None, text)
{
}

void TapOnScreenStep::Start()
{
    TutorialStepBase::Start();
    GetPlayer().GetPlayerHud()->GetHotbarViewer().Show();
    GetInput().LongClick.Subscribe(_running, [this](Vector2, float) { RaiseComplete(); });
}

void TapOnScreenStep::SetupArrow()
{
    const Vector2i screen(Engine::Screen::Size());
    // A tenth of the width to the right of the centre: a screen of 1920 by 1080 gives (1152, 540).
    const Vector2i besidePlayer(screen.x / 2 + screen.x / 10, screen.y / 2);
    TutorialHand& hand = _controller.Hand();
    hand.SetWorldTarget(Engine::Camera::Main()->ScreenToWorldPoint(besidePlayer.ToVector2()));
    hand.PlayAnimation(HandAnimationType::Click);
    hand.Enable();
}

KillEnemyStep::KillEnemyStep(TutorialController& controller, UIText text, EntityId kind)
    : TutorialStepBase(controller, TutorialUITarget::RightJoystick, text), _targetId(kind)
{
}

void KillEnemyStep::Start()
{
    ShowDescription();
    // Subscribed before the creature is spawned, so that no kill is missed, however soon it comes.
    GetPlayer().GetPlayerStatsController().EntityKilled.Subscribe(_running, [this](EntityId killed) {
        if (killed == _targetId)
            RaiseComplete();
    });
    Teach(Stick::Dig);
    // ShowGesture needs `_uiTarget`, so the joystick is looked up before Follow begins.
    GetTarget();
    Engine::StartRoutine(_running, Follow(SpawnTarget()));
}

// On the side that leads back to the spawn.
ILivingCreature* KillEnemyStep::SpawnTarget() const
{
    IMainInstance& main = _controller.GetMainInstance();
    const int here = GetPlayer().CurrentPosWorld().x;
    // With the start at x 40, a player at 100 gets the creature at 85, and one at 20 gets it at
    // 35.
    const int column = here > _controller.StartChunkPos().x ? here - EnemyDistance : here + EnemyDistance;
    main.GetSpawnManager().SpawnEntity(_targetId, AboveSurface(main, column), true);
    const auto hostile = main.GetWorld().GetNearbyEntities(GetPlayer().OccupiedChunk(), {EntityBehavior::Hostile});
    // Null when no hostile creature is nearby; Follow then shows no pointers, and the step goes on
    // waiting for a kill.
    return hostile.empty() ? nullptr : hostile.front();
}

Engine::Routine KillEnemyStep::Follow(Engine::Handle<ILivingCreature> target)
{
    auto shown = HandAnimationType::None;
    while (target) {
        PointAtWorld(target->GetBounds().center + AboveEnemy);
        const bool onTheLeft = target->TrPosition().x <= GetPlayer().TrPosition().x;
        const auto towards = onTheLeft ? HandAnimationType::SwipeLeft : HandAnimationType::SwipeRight;
        // Restarts the swipe when the creature changes sides, and not on every frame, which would
        // keep the animation at its beginning. The initial None makes the first pass start it.
        if (std::exchange(shown, towards) != towards) {
            _controller.Hand().Disable();
            ShowGesture(towards);
        }
        co_await Engine::NextFrame{};
    }
    // Reached once the target is gone. This does not complete the step; the kill event does.
    _controller.Arrow().Disable();
    _controller.Hand().Disable();
}

DigStep::DigStep(TutorialController& controller, UIText text, StepItem item, Vector2i cell)
    : TutorialStepBase(controller, TutorialUITarget::None, text), _conditionItem(item), _targetPos(cell)
{
}

void DigStep::Start()
{
    ShowDescription();
    PointAtCell(_targetPos);
    const IBackpack& backpack = *GetPlayer().GetBackpack();
    // Matching items take the arrow away at the first one, but the step ends on the backpack's
    // total. With 5 wanted and 4 already held, a single new one is enough.
    const auto onItem = [this, &backpack](const ItemPtr& item, OriginOfItem) {
        if (item->GetItemId() != _conditionItem.itemId)
            return;
        _controller.Arrow().Disable();
        if (backpack.GetItemCount(_conditionItem.itemId) >= _conditionItem.count)
            RaiseComplete();
    };
    backpack.ItemAdded.Subscribe(_running, onItem);
    backpack.ItemUpdated.Subscribe(_running, onItem);
}

void DropStep::Start()
{
    DigStep::Start();
    // Has to follow DigStep::Start, which enables the arrow.
    _controller.Arrow().Disable();
}

BuildStep::BuildStep(TutorialController& controller, UIText text, std::vector<StepItem> items,
                     std::optional<Vector2i> size)
    : TutorialStepBase(controller, TutorialUITarget::None, text), _conditionItems(std::move(items)), _size(size)
{
}

void BuildStep::Start()
{
    TutorialStepBase::Start();
    if (_size)
        PointAtCell(FindEmptySpace(_controller.GetMainInstance(), GetPlayer(), *_size, ChunkletLayer::Main, true));
    GetPlayer().GetPlayerController().TileBuilded.Subscribe(_running, [this](ItemId tileId) { OnTileBuilded(tileId); });
}

void BuildStep::OnTileBuilded(ItemId tileId)
{
    // One placed tile lowers each entry with its id, and other tiles change nothing. For 2 of one
    // tile and 1 of another, three matching placements in any order empty the list and complete
    // the step.
    for (StepItem& item : _conditionItems)
        item.count -= item.itemId == tileId ? 1 : 0;
    std::erase_if(_conditionItems, [](const StepItem& item) { return item.count <= 0; });
    if (_conditionItems.empty())
        RaiseComplete();
}

} // namespace Quorvale
