/*
 * Tracks the player using a tile entity with a single pointer, null while it is free.
 */
#pragma once

#include "items/tile_entities/ITileEntity.h"

namespace Quorvale {

// A tile entity that one player at a time can use.
class LockableTileEntity : public ITileEntity {
public:
    explicit LockableTileEntity(Vector2i worldPos) : _worldPos(worldPos) {}

    Vector2i WorldPos() const final { return _worldPos; }
    IPlayer* InteractPlayer() const final { return _interactPlayer; }

    bool Lock(IPlayer& player) final
    {
        // Also refuses the player who already holds it.
        if (_interactPlayer)
            return false;
        _interactPlayer = &player;
        return true;
    }

    // Frees the entity whoever holds it, and succeeds even when nobody does.
    bool UnLock() final
    {
        _interactPlayer = nullptr;
        return true;
    }

private:
    Vector2i _worldPos;
    IPlayer* _interactPlayer = nullptr;
};

} // namespace Quorvale
