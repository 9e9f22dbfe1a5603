/*
 * Declares the manager behind IDropManager; its private handlers are called from events of the
 * world, the players and the drops it keeps.
 */
#pragma once

#include "engine/base/Tracked.h"
#include "items/drops/IDropManager.h"

#include <span>

namespace Quorvale {

class IMainInstance;
enum class ItemGOState;
struct BlockChange;

// Keeps the items that lie in the world: sends them to players, merges them and burns them in lava.
class DropManager final : public IDropManager, public Engine::Tracked {
public:
    explicit DropManager(IMainInstance& mainInstance);

    void Drop(ItemPtr item, Vector2 worldPos, bool randomPos, bool playDropSound) override;
    void Drop(Quorvale::Drop& drop, Vector2 worldPos, bool randomPos, bool playDropSound) override;
    void RemoveItem(Quorvale::Drop& drop) override;
    const std::vector<Quorvale::Drop*>& Items() const override { return _items; }

private:
    void Keep(Quorvale::Drop& drop);
    void OnPlayerMoved();
    void OnDropMoved(Quorvale::Drop& drop);
    void OnMovementFinished(Quorvale::Drop& drop, ItemGOState state);
    void OnLiquidTileChanged(std::span<const BlockChange> changes);
    // May dispose of the drop it is given, when a resting stack takes it in.
    void CheckStacking(Quorvale::Drop& drop);
    void Land(Quorvale::Drop& drop);
    void HandOver(Quorvale::Drop& drop);

    IMainInstance& _mainInstance;
    // Not owned: the drops belong to their pool, and a pointer may be used only until RemoveItem,
    // which takes it out.
    std::vector<Quorvale::Drop*> _items;
};

} // namespace Quorvale
