#pragma once

#include "catalogue/ItemPtr.h"
#include "items/OriginOfItem.h"

#include <cstdint>

namespace Quorvale {

class IBackpack;
class IMainInstance;
class IPlayer;

namespace Helper {

// How many of the item the receiver can take: a full stack when it has an empty slot, else the room in its stacks of
// that kind, but then no more than the item's own count.
int CanSwapCount(const Item& item, const IBackpack& receiver);

// Drops a copy of `count` units (0: the whole stack) in front of the player. The caller takes them out of the backpack.
void ThrowItem(IPlayer& player, const Item& dropItem, IMainInstance& mainInstance, int count);

// Puts a single item into the player's backpack or, when that has no room, on the ground.
void StowOrThrow(IPlayer& player, const ItemPtr& item, OriginOfItem origin, IMainInstance& mainInstance);

// Pays a stack at a time; what the backpack has no room for lands in front of the player.
void PayCoins(IPlayer& player, std::int64_t amount, OriginOfItem origin, IMainInstance& mainInstance);

} // namespace Helper

} // namespace Quorvale
