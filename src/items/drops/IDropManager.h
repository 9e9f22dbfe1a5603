#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Quorvale {

class Drop;

// The items that lie in the world. Main thread.
class IDropManager {
public:
    virtual ~IDropManager() = default;

    // The drop keeps the very item. With `randomPos` it bursts out of its cell before it falls.
    virtual void Drop(ItemPtr item, Vector2 worldPos, bool randomPos, bool playDropSound) = 0;
    // Takes in a drop that has been spawned already; in lava that is not its own it is disposed of instead.
    virtual void Drop(Quorvale::Drop& drop, Vector2 worldPos, bool randomPos, bool playDropSound) = 0;
    // Takes the drop out of the world and gives it back to its pool.
    virtual void RemoveItem(Quorvale::Drop& drop) = 0;
    // The live drops, oldest first.
    virtual const std::vector<Quorvale::Drop*>& Items() const = 0;
};

} // namespace Quorvale
