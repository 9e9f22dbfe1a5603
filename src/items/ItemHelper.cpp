/*
 * Moves items into a player's backpack or onto the ground. The room is measured with CanSwapCount
 * first, because units that AddItem cannot place are lost; what does not fit goes through
 * ThrowItem to the drop manager. Both ways work on copies, so the caller's item stays as it was.
 */
#include "items/ItemHelper.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "engine/math/Math.h"
#include "items/IBackpack.h"
#include "items/drops/DropManager.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr int ThrowDistance = 5;

// Tries five units away down to one on the side the player faces and takes the farthest tile that
// is not a collider; with all five blocked, the item lands at the hand itself.
Vector2 ThrowTarget(const IPlayer& player, const IWorld& world)
{
    const Vector2 hand = player.TrPosition() + Vector2(0, 1);
    for (int distance = ThrowDistance; distance > 0; --distance) {
        const Vector2 target = hand + Vector2(static_cast<float>(distance) * Math::Sign(player.FaceDirection()), 0);
        if (!world.GetTileData(Vector2i(target)).GetTileSettings().IsCollider())
            return target;
    }
    return hand;
}

} // namespace

int Helper::CanSwapCount(const Item& item, const IBackpack& receiver)
{
    std::int64_t room = 0;
    for (const ItemPtr& stack : receiver.Items()) {
        // One empty slot settles the answer. It may exceed the item's own count, so PayCoins takes
        // the smaller of the two.
        if (!stack)
            return item.MaxStackCount();
        // An overfilled stack counts as no room instead of reducing the room of the others.
        if (stack->IsSameItem(item))
            room += std::max(0, stack->MaxStackCount() - stack->StackCount());
    }
    return static_cast<int>(std::min<std::int64_t>(room, item.StackCount()));
}

void Helper::ThrowItem(IPlayer& player, const Item& dropItem, IMainInstance& mainInstance, int count)
{
    const ItemPtr thrown = dropItem.Clone();
    if (count != 0)
        thrown->SetStackCount(count);
    mainInstance.GetDropManager().Drop(thrown, ThrowTarget(player, mainInstance.GetWorld()), false, true);
}

void Helper::StowOrThrow(IPlayer& player, const ItemPtr& item, OriginOfItem origin, IMainInstance& mainInstance)
{
    IBackpack& backpack = *player.GetBackpack();
    if (CanSwapCount(*item, backpack) > 0)
        backpack.AddItem(item, item->StackCount(), origin);
    else
        ThrowItem(player, *item, mainInstance, 0);
}

void Helper::PayCoins(IPlayer& player, std::int64_t amount, OriginOfItem origin, IMainInstance& mainInstance)
{
    IBackpack& backpack = *player.GetBackpack();
    const ItemPtr coins = ItemSet::GetItemClone(ItemId::GoldenCoin);
    // The clone holds the current batch: with a maximum stack of 100, paying 250 makes batches of
    // 100, 100 and 50, and the room is measured anew for each.
    for (; amount > 0; amount -= coins->StackCount()) {
        coins->SetStackCount(static_cast<int>(std::min<std::int64_t>(amount, coins->MaxStackCount())));
        const int stowed = std::min(coins->StackCount(), CanSwapCount(*coins, backpack));
        if (stowed > 0)
            backpack.AddItem(coins, stowed, origin);
        if (stowed < coins->StackCount())
            ThrowItem(player, *coins, mainInstance, coins->StackCount() - stowed);
    }
}

} // namespace Quorvale
