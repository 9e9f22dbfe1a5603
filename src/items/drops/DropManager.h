#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Tracked.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Quorvale {

class Drop;
class IMainInstance;

// Keeps the items that lie in the world: sends them to players, merges them and burns them in lava.
class DropManager final : public Engine::Tracked {
public:
    explicit DropManager(IMainInstance& mainInstance);

    // The drop keeps the very item. With `randomPos` it bursts out of its cell before it falls.
    void Drop(ItemPtr item, Vector2 worldPos, bool randomPos, bool playDropSound);
    // Takes the drop out of the world and gives it back to its pool.
    void RemoveItem(Quorvale::Drop& drop);
    // The live drops, oldest first.
    const std::vector<Quorvale::Drop*>& Items() const { return _items; }

private:
    IMainInstance& _mainInstance;
    std::vector<Quorvale::Drop*> _items;
};

} // namespace Quorvale
