#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Tracked.h"
#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace Quorvale {

class Drop;
class IMainInstance;
enum class ItemGOState;
struct BlockChange;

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
    void OnPlayerMoved();
    void OnDropMoved(Quorvale::Drop& drop);
    void OnMovementFinished(Quorvale::Drop& drop, ItemGOState state);
    void OnLiquidTileChanged(std::span<const BlockChange> changes);
    void CheckStacking(Quorvale::Drop& drop);
    void Land(Quorvale::Drop& drop);
    void HandOver(Quorvale::Drop& drop);

    IMainInstance& _mainInstance;
    std::vector<Quorvale::Drop*> _items;
};

} // namespace Quorvale
