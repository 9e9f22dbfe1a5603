#pragma once

#include "core/Vector1i.h"
#include "engine/base/Tracked.h"
#include "items/tile_entities/ITileEntity.h"

namespace Quorvale {

class IMainInstance;

// The tile entities of one kind in the loaded chunks, at most one a cell. Guarded by the world lock.
class BaseTileEntityManager : public Engine::Tracked {
public:
    explicit BaseTileEntityManager(IMainInstance& mainInstance) : _mainInstance(mainInstance) {}
    virtual ~BaseTileEntityManager() = default;

    // Makes the entity of a freshly built tile. Like the next, false when the cell already has one.
    virtual bool RegisterEntity(Vector2i worldPos, ItemId tileId) = 0;
    // Stores an existing entity under its own cell.
    virtual bool RegisterEntity(TileEntityPtr entity);

    // Answers the removed entity, or null.
    virtual TileEntityPtr UnregisterEntity(Vector2i worldPos);
    void UnregisterAllEntity();
    void UnregisterEntitiesOnChunk(Vector1i chunkPos);

    virtual TileEntityPtr GetEntity(Vector2i worldPos) const;
    // A copy, oldest first, that can be walked while the registry changes.
    std::vector<TileEntityPtr> Entities() const;
    std::vector<TileEntityPtr> EntitiesOnChunk(Vector1i chunkPos) const;

protected:
    IMainInstance& MainInstance() const { return _mainInstance; }

private:
    struct Entry {
        Vector2i cell;
        TileEntityPtr entity;
        Engine::Connection onChanged;
    };

    void OnChange(const std::vector<Vector2i>& cells);

    IMainInstance& _mainInstance;
    std::vector<Entry> _entries; // a few dozen at most
};

} // namespace Quorvale
