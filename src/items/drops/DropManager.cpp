/*
 * Puts drops into the world and reacts to what happens to them there. Both Drop overloads register
 * the drop through Keep, after which its events drive the rest: a new cell may send it to a player
 * or merge it, and the end of a movement burns it, lands it or hands it over. Steps of players and
 * changes of liquid tiles come in from the world. Removal goes through RemoveItem, which changes
 * _items and returns the drop to its pool, so no loop over _items may go on across it.
 */
#include "items/drops/DropManager.h"

#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/IMainInstance.h"
#include "engine/math/Math.h"
#include "items/IBackpack.h"
#include "items/drops/Drop.h"
#include "player/IPlayer.h"
#include "ui/IFloatingTextManager.h"
#include "ui/ISoundController.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int EMPTY_SPACE_SEARCH_RADIUS = 10;

bool CanAbsorb(const Drop& resting, const Drop& arriving)
{
    // A drop is in _items before it has its item, so an idle one can still be empty. Moving drops
    // take nothing in.
    if (&resting == &arriving || resting.State() != ItemGOState::Idle || !resting.GetItem())
        return false;
    const Item& stack = *resting.GetItem();
    // Stacks merge whole or not at all, within one tile. With a maximum of 99, a stack of 60 takes
    // in 30, but one of 80 has room for 19 and does not.
    return stack.IsSameItem(*arriving.GetItem()) &&
           Math::SqrMagnitude(resting.TrPosition() - arriving.TrPosition()) <= 1 &&
           stack.MaxStackCount() - stack.StackCount() >= arriving.GetItem()->StackCount();
}

} // namespace

DropManager::DropManager(IMainInstance& mainInstance) : _mainInstance(mainInstance)
{
    // Clearing the list disposes of no drop; it only forgets the pointers.
    mainInstance.GameEjected.Subscribe(*this, [this] {
        EndLife();
        _items.clear();
    });
    IWorld& world = mainInstance.GetWorld();
    world.PlayerAdded.Subscribe(*this, [this](IPlayer& player) {
        player.WorldPositionChanhged.Subscribe(*this, [this](IEntity&, Vector2i, Vector2i) { OnPlayerMoved(); });
    });
    world.LiquidTileChanged.Subscribe(
        *this, [this](IChunk&, std::span<const BlockChange> changes) { OnLiquidTileChanged(changes); });
}

void DropManager::Drop(ItemPtr item, Vector2 worldPos, bool randomPos, bool playDropSound)
{
    IWorld& world = _mainInstance.GetWorld();
    const TileData cell = world.GetTileData(Vector2i(worldPos));
    // An item that would burn is lost here, before a drop is taken from the pool for it.
    if (!item || (cell.ContainsLava() && !TileSettingsSet::GetTileSettings(item->GetItemId()).IsIgnoreLava()))
        return;

    // The qualified name is needed because inside this class Drop means the method.
    auto& drop = dynamic_cast<Quorvale::Drop&>(Entity::FromPool(_mainInstance, EntityId::Item));
    // Comes before Spawn and DropItem, because a drop with no way to fall raises MovementFinished
    // within DropItem, and the handler must be listening by then.
    Keep(drop);

    if (cell.GetTileSettings().IsCollider()) {
        const Vector2i space =
            world.FindNearestEmptySpace(Vector2i(worldPos), drop.BoundsSizeInt(), EMPTY_SPACE_SEARCH_RADIUS);
        // The search needs the drop's size, so it runs after the pool has given one. A drop that
        // was moved out of a solid cell does not burst.
        worldPos = space.ToVector2() - drop.GetBounds().Extents();
        randomPos = false;
    }
    drop.Spawn(std::move(item), worldPos, playDropSound);
    drop.DropItem(randomPos);
}

// The position is not used: the drop stands where it was spawned, and keeps its own sound.
void DropManager::Drop(Quorvale::Drop& drop, Vector2 worldPos, bool randomPos, bool)
{
    if (_mainInstance.GetWorld().GetTileData(Vector2i(worldPos)).ContainsLava() && !drop.IsLavaProof()) {
        // Not RemoveItem, as the drop is not on the list yet.
        drop.Dispose();
        return;
    }
    Keep(drop);
    // A drop that is already moving goes on with its move.
    if (!drop.Disposed() && drop.State() == ItemGOState::Idle)
        drop.DropItem(randomPos);
}

void DropManager::Keep(Quorvale::Drop& drop)
{
    // Makes no check for duplicates: a drop kept twice would be listed twice and have its events
    // handled twice.
    _items.push_back(&drop);
    drop.MovementFinished.Subscribe(
        drop, [this](Quorvale::Drop& moved, ItemGOState state) { OnMovementFinished(moved, state); });
    drop.WorldPositionChanhged.Subscribe(drop, [this, &drop](IEntity&, Vector2i, Vector2i) { OnDropMoved(drop); });
}

void DropManager::RemoveItem(Quorvale::Drop& drop)
{
    // Erased first, so that the list never holds a drop that is back in the pool.
    std::erase(_items, &drop);
    drop.Dispose();
}

void DropManager::OnPlayerMoved()
{
    // TryFlyToPlayer only starts a routine, which waits a frame before it moves, so the list does
    // not change during the loop.
    for (Quorvale::Drop* drop : _items)
        drop->TryFlyToPlayer();
}

void DropManager::OnDropMoved(Quorvale::Drop& drop)
{
    drop.TryFlyToPlayer();
    // Asks for the state and not for the result of the call, which is also false for a drop
    // already in flight. Drops in flight do not merge.
    if (drop.State() != ItemGOState::MoveToPlayer)
        CheckStacking(drop);
}

void DropManager::CheckStacking(Quorvale::Drop& drop)
{
    // The first match is the oldest drop. It stays where it lies, and the arriving one is removed,
    // so callers must look at the state before they use the drop again.
    const auto found =
        std::ranges::find_if(_items, [&](const Quorvale::Drop* other) { return CanAbsorb(*other, drop); });
    if (found == _items.end())
        return;
    Quorvale::Drop& resting = **found;
    resting.GetItem()->SetStackCount(resting.GetItem()->StackCount() + drop.GetItem()->StackCount());
    if (IChunk* chunk = resting.OccupiedChunk())
        chunk->MarkAsChanged();
    RemoveItem(drop);
}

void DropManager::OnMovementFinished(Quorvale::Drop& drop, ItemGOState state)
{
    // Lava is checked first, whatever the movement was. A resting drop that lava reaches reports
    // Idle, and this is the only branch it can take.
    if (_mainInstance.GetWorld().GetTileData(drop.CurrentPosWorld()).ContainsLava() && !drop.IsLavaProof())
        RemoveItem(drop);
    else if (state == ItemGOState::MoveToPosition || state == ItemGOState::MoveToDrop)
        Land(drop);
    else if (state == ItemGOState::MoveToPlayer)
        HandOver(drop);
}

void DropManager::Land(Quorvale::Drop& drop)
{
    CheckStacking(drop);
    // A drop that came to rest without moving is idle by now, and a merged one disposed.
    if (drop.State() != ItemGOState::MoveToPosition || !drop.PlayDropSound())
        return;
    const bool coins = drop.GetItem()->GetItemId() == ItemId::GoldenCoin;
    _mainInstance.GetSoundController().PlaySound(coins ? SoundType::DropCoins : SoundType::Drop,
                                                 drop.CurrentPosWorld().ToVector2());
}

void DropManager::HandOver(Quorvale::Drop& drop)
{
    const Vector2 position = drop.TrPosition();
    const auto players = _mainInstance.GetWorld().GetNearbyPlayers(drop.OccupiedChunk());
    if (players.empty())
        return;
    // The nearest player is looked up anew and need not be the one that the drop followed.
    const ILivingCreature& nearest = *std::ranges::min(players, {}, [&](const ILivingCreature* player) {
        return Math::SqrMagnitude(player->TrPosition() - position);
    });
    // The pack may have filled up during the flight. The fall started here is a new move, which
    // FinishMove leaves alone.
    if (!drop.CanBeTakenBy(nearest)) {
        drop.TryToFall();
        return;
    }

    // A copy, because RemoveItem resets the drop's own pointer.
    const ItemPtr item = drop.GetItem();
    RemoveItem(drop);
    nearest.GetBackpack()->AddItem(item, item->StackCount(), OriginOfItem::Drop);
    _mainInstance.GetFloatingTextManager().ShowFloatingDropText(*item, position, Color{});
    _mainInstance.GetSoundController().PlaySound(SoundType::PickUp, position);
}

void DropManager::OnLiquidTileChanged(std::span<const BlockChange> changes)
{
    for (const BlockChange& change : changes) {
        if (!change.newBlock.ContainsLava())
            continue;
        const auto burns = [&](const Quorvale::Drop* drop) {
            return drop->CurrentPosWorld() == change.worldPos && !drop->IsLavaProof();
        };
        // Each removal shifts the list, so the search starts again from the front until nothing in
        // this cell burns.
        for (auto found = std::ranges::find_if(_items, burns); found != _items.end();
             found = std::ranges::find_if(_items, burns))
            RemoveItem(**found);
    }
}

} // namespace Quorvale
