#pragma once

#include "catalogue/ItemPtr.h"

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

} // namespace Helper

} // namespace Quorvale
