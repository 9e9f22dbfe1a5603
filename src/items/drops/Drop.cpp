/*
 * Runs one item stack from its spawn to its return to the pool. DropItem sends it to a nearby
 * player, lets the controller burst it out of its cell, or makes it fall; falls and flights share
 * the Move routine, and StartMove lets only one run at a time. Ends of movement are reported
 * through MovementFinished, whose handlers may dispose of the drop or start a new move, so code
 * that goes on after such a call checks a life or the state first. _state tells the phases apart
 * and decides which events are heeded.
 */
#include "items/drops/Drop.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "entities/ILivingCreature.h"
#include "entities/ILivingCreatureStatsController.h"
#include "items/ItemHelper.h"
#include "items/drops/ItemController.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr float FlightSpeed = 18;
constexpr float SqrLandingDistance = 0.1f;
constexpr float SqrCatchDistance = 0.2f;

} // namespace

// Defined here and not in the header, because the unique_ptr needs the complete ItemController to
// destroy it.
Drop::Drop() = default;
Drop::~Drop() = default;

void Drop::CreateController(IMainInstance& mainInstance)
{
    _controller = std::make_unique<ItemController>(*this, mainInstance);
}

void Drop::Spawn(ItemPtr item, Vector2 dropPos, bool playSound)
{
    // The item must be set before LoadGO below, since the controller's OnGOLoaded leaves the view
    // without a picture when there is none.
    _item = std::move(item);
    _playDropSound = playSound;
    SetTrPosition(dropPos);
    GetMainInstance().GetWorld().TileChanged.Subscribe(
        *this, [this](IChunk&, std::span<const BlockChange> changes) { OnTileChanged(changes); });
    _controller->MovementFinished.Subscribe(*this, [this](bool inLava) { OnBurstFinished(inLava); });
    _controller->LoadGO();
    _controller->Enable();
}

void Drop::DropItem(bool randomPos)
{
    Entity::Spawn();
    if (Disposed())
        return;
    _controller->GetSurroundingController().UpdateBlocks(TrPosition(), true, true);

    const ItemId itemId = _item->GetItemId();
    SetTrRotation(EnumHelper::IsArrow(itemId) || itemId == ItemId::ThrowingKnife ? 270 : 0);
    // A state other than Idle means that the drop was already sent on its way while it spawned. A
    // player within reach also comes before the burst and the fall.
    if (_state != ItemGOState::Idle || TryFlyToPlayer())
        return;
    // Set before the burst starts, because OnBurstFinished ignores a drop in any other state.
    _state = ItemGOState::MoveToPosition;
    if (randomPos)
        _controller->Fly();
    else
        TryToFall();
}

void Drop::Dispose()
{
    if (Disposed())
        return;
    Entity::Dispose();
    _move.EndLife();
    _state = ItemGOState::Disposed;
    _playDropSound = false;
    _item.reset();
    _controller->StopFlying();
    _controller->Disable();
    _controller->Dispose();
    // Comes last, as the pool may hand the object out again from here on.
    ReturnToPool();
}

void Drop::OnGetFromPool()
{
    Entity::OnGetFromPool();
    // Dispose left the state at Disposed, with which DropItem would return before moving the drop.
    _state = ItemGOState::Idle;
}

// A fall ends near the ground and not on it, so the picture covers the rest of the way.
void Drop::OnTicked(std::int64_t tick)
{
    Entity::OnTicked(tick);
    if (ItemGO* view = _controller->GetEntityGO())
        view->SetSink(_state == ItemGOState::Idle ? HeightAboveGround() : 0);
}

float Drop::HeightAboveGround() const
{
    const Vector2i ownCell(GetBounds().center);
    // Looks at the two cells below the centre; the upper solid one counts. With the centre in row
    // 5, y at 4.7 and a full block in row 4, the gap is 4.7 - 4 - 0.5 = 0.2; over a half brick it
    // is 0.7. Without a solid cell the picture is not lowered.
    for (int row : {ownCell.y - 1, ownCell.y - 2}) {
        const TileData cell = GetMainInstance().GetWorld().GetTileData({ownCell.x, row});
        if (cell.GetTileSettings().IsCollider())
            return TrPosition().y - static_cast<float>(row) - (cell.brickStyle == BrickStyle::HalfBrick ? 0 : 0.5f);
    }
    return 0;
}

void Drop::UpdateStaticLight(Vector4 light)
{
    _controller->UpdateStaticLight(light);
}

void Drop::AddToChunk()
{
    if (IChunk* chunk = OccupiedChunk())
        chunk->AddItem(*this);
}

void Drop::RemoveFromChunk()
{
    if (IChunk* chunk = OccupiedChunk())
        chunk->RemoveItem(*this);
}

bool Drop::IsLavaProof() const
{
    return _item && TileSettingsSet::GetTileSettings(_item->GetItemId()).IsIgnoreLava();
}

bool Drop::CanBeTakenBy(const ILivingCreature& player) const
{
    // The whole stack must fit: with room for 8, a stack of 10 stays in the world.
    return _item && player.StatsController().IsAlive() &&
           Helper::CanSwapCount(*_item, *player.GetBackpack()) >= _item->StackCount();
}

ILivingCreature* Drop::CheckPickUp() const
{
    for (ILivingCreature* player : GetMainInstance().GetWorld().GetNearbyPlayers(OccupiedChunk())) {
        if (!CanBeTakenBy(*player))
            break;
        // Measured between the centres of the bounds, not the positions; the exact distance still
        // counts.
        if (glm::distance(GetBounds().center, player->GetBounds().center) <= Constants::PICK_UP_DISTANCE)
            return player;
    }
    return nullptr;
}

bool Drop::TryFlyToPlayer()
{
    // A drop on its way to a player is not sent again, so calls on every step of a player do not
    // restart the flight.
    ILivingCreature* player = _state != ItemGOState::MoveToPlayer ? CheckPickUp() : nullptr;
    if (!player)
        return false;
    _moveSpeed = FlightSpeed;
    StartMove(ItemGOState::MoveToPlayer, Move(player->TrPosition(), player, SqrCatchDistance));
    return true;
}

std::optional<Vector2> Drop::CheckBlockUnder() const
{
    if (!OccupiedChunk())
        return std::nullopt;
    const IWorld& world = GetMainInstance().GetWorld();
    // The rows outside the world read as solid, which ends the search.
    Vector2 centre = GetBounds().center;
    // Steps down while the cell below is open. From a centre at y 10 with solid ground in row 7 it
    // stops at 8, and the result is 7.5.
    while (!world.GetTileData(Vector2i(centre.x, centre.y - 1)).GetTileSettings().IsCollider())
        centre.y -= 1;
    return Vector2(TrPosition().x, centre.y - 0.5f);
}

void Drop::TryToFall()
{
    // Ground in the drop's own row means that it lies there already. Without a chunk there is no
    // ground to find, and the drop rests too.
    if (const auto ground = CheckBlockUnder(); ground && Vector2i(*ground).y != CurrentPosWorld().y) {
        FallTo(*ground);
        return;
    }
    _state = ItemGOState::Idle;
    _controller->StopFlying();
    // Raised last, as the handler may merge the drop away. The state is Idle by now while the
    // event says MoveToPosition, which is how the manager knows to land it without a sound.
    MovementFinished.Raise(*this, ItemGOState::MoveToPosition);
}

void Drop::FallTo(Vector2 position)
{
    MoveTo(position, ItemGOState::MoveToPosition, -1);
}

void Drop::MoveTo(Vector2 target, ItemGOState state, float speed)
{
    if (speed > 0)
        _moveSpeed = speed;
    StartMove(state, Move(target, nullptr, SqrLandingDistance));
}

void Drop::StartMove(ItemGOState state, Engine::Routine move)
{
    // The burst and the earlier routine must both end before the new one starts, or two movers
    // would pull at the same position.
    _controller->StopFlying();
    _state = state;
    _move.EndLife();
    Engine::StartRoutine(_move, std::move(move));
}

Engine::Routine Drop::Move(Vector2 target, Engine::Handle<ILivingCreature> followed, float sqrArrivalDistance)
{
    const Engine::Life thisMove = _move.CurrentLife();
    for (;;) {
        co_await Engine::NextFrame{};
        // The target is renewed each frame while the player exists; after that the drop heads for
        // the last place seen.
        if (followed)
            target = followed->TrPosition();
        // Distances are squared: a fall ends within about 0.32 tiles of its target, a flight
        // within about 0.45.
        if (Math::SqrMagnitude(target - TrPosition()) < sqrArrivalDistance)
            break;
        if (GetMainInstance().GetFrameEvents().Paused())
            continue;

        SetTrPosition(Math::MoveTowards(TrPosition(), target, _moveSpeed * Engine::Time::Delta()));
        if (Vector2i(TrPosition()) == CurrentPosWorld())
            continue;
        // Entering a cell may merge the drop away or send it to a player.
        UpdateCurrentPosition();
        // Once this move is over, the drop may be back in the pool or on another move, so nothing
        // more may be touched.
        if (!thisMove.IsAlive())
            co_return;
        _controller->GetSurroundingController().UpdateBlocks(TrPosition(), true, false);
        if (IsBlocked())
            break;
    }
    FinishMove();
}

bool Drop::IsBlocked() const
{
    const TileData cell = GetMainInstance().GetWorld().GetTileData(CurrentPosWorld());
    return cell.GetTileSettings().IsCollider() || (cell.ContainsLava() && !IsLavaProof());
}

// A handler may send the drop on a new move, such as a fall when the player's pack is full on arrival: that move
// keeps its own state, so that its end is a landing too.
void Drop::FinishMove()
{
    // Both lives are taken before the event, to tell afterwards whether a handler disposed of the
    // drop, whose state must then stay Disposed. During the event the state is still that of the
    // move, and the landing sound depends on it.
    const Engine::Life life = CurrentLife();
    const Engine::Life move = _move.CurrentLife();
    MovementFinished.Raise(*this, _state);
    if (life.IsAlive() && move.IsAlive())
        _state = ItemGOState::Idle;
}

void Drop::OnBurstFinished(bool inLava)
{
    // The burst may have ended in a new cell. Entering it can merge the drop or send it to a
    // player, which the state check below catches.
    if (Vector2i(TrPosition()) != CurrentPosWorld())
        UpdateCurrentPosition();
    if (_state != ItemGOState::MoveToPosition)
        return;
    if (inLava)
        MovementFinished.Raise(*this, ItemGOState::MoveToPosition);
    else
        TryToFall();
}

void Drop::OnTileChanged(std::span<const BlockChange> changes)
{
    // Flights and bursts look at the cells they enter by themselves.
    if (_state == ItemGOState::MoveToPlayer || _controller->IsFlying())
        return;
    const Vector2i ownCell(GetBounds().center);
    bool columnChanged = false;
    for (const BlockChange& change : changes) {
        if (change.worldPos != ownCell) {
            // Changes above the drop count as well as those below. The search for ground runs
            // once, after the whole batch.
            columnChanged |= change.worldPos.x == ownCell.x;
        } else if (change.newBlock.ContainsLava() && !IsLavaProof()) {
            // The manager has to take the drop off its list, so this raises the event and does not
            // call Dispose. The drop may be gone afterwards, hence the return.
            MovementFinished.Raise(*this, _state);
            return;
        }
    }
    if (const auto ground = columnChanged ? CheckBlockUnder() : std::nullopt)
        FallTo(*ground);
}

} // namespace Quorvale
