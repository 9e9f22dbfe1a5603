/*
 * Keeps a list of entities with their cells and turns each entity's Changed event into a tile
 * change of the world. Lookups here walk the list and compare cells exactly. Removal goes through
 * the virtual GetEntity and UnregisterEntity, so a derived registry that widens the search or adds
 * clean-up has both respected by the bulk removals too.
 */
#include "items/tile_entities/BaseTileEntityManager.h"

#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

bool BaseTileEntityManager::RegisterEntity(TileEntityPtr entity)
{
    const Vector2i cell = entity->WorldPos();
    // The qualified call skips overrides: CampfireManager's also answers for neighbouring cells,
    // which would refuse a fire beside another.
    if (BaseTileEntityManager::GetEntity(cell))
        return false;
    auto onChanged = entity->Changed.Subscribe([this](const std::vector<Vector2i>& cells) { OnChange(cells); });
    _entries.push_back({cell, std::move(entity), std::move(onChanged)});
    return true;
}

TileEntityPtr BaseTileEntityManager::UnregisterEntity(Vector2i worldPos)
{
    TileEntityPtr entity = GetEntity(worldPos);
    // Matched by entity and not by worldPos, because an overridden GetEntity may have found it
    // under a neighbouring cell. A null result matches no entry.
    std::erase_if(_entries, [&](const Entry& entry) { return entry.entity == entity; });
    return entity;
}

void BaseTileEntityManager::UnregisterAllEntity()
{
    for (const TileEntityPtr& entity : Entities())
        UnregisterEntity(entity->WorldPos());
}

void BaseTileEntityManager::UnregisterEntitiesOnChunk(Vector1i chunkPos)
{
    for (const TileEntityPtr& entity : EntitiesOnChunk(chunkPos))
        UnregisterEntity(entity->WorldPos());
}

TileEntityPtr BaseTileEntityManager::GetEntity(Vector2i worldPos) const
{
    const auto found = std::ranges::find(_entries, worldPos, &Entry::cell);
    return found != _entries.end() ? found->entity : nullptr;
}

std::vector<TileEntityPtr> BaseTileEntityManager::Entities() const
{
    std::vector<TileEntityPtr> entities;
    std::ranges::transform(_entries, std::back_inserter(entities), &Entry::entity);
    return entities;
}

std::vector<TileEntityPtr> BaseTileEntityManager::EntitiesOnChunk(Vector1i chunkPos) const
{
    auto entities = Entities();
    std::erase_if(entities, [&](const TileEntityPtr& entity) {
        return Helper::WorldToChunkPosition(entity->WorldPos()) != chunkPos;
    });
    return entities;
}

// The cells themselves are as they were: listeners learn only that something there has changed.
void BaseTileEntityManager::OnChange(const std::vector<Vector2i>& cells)
{
    IWorld& world = _mainInstance.GetWorld();
    // The chunk of the first cell stands for the whole list; an empty list or a null chunk ends
    // the call before anything is marked.
    IChunk* chunk = cells.empty() ? nullptr : world.GetChunk(Helper::WorldToChunkPosition(cells.front()));
    if (!chunk)
        return;
    std::vector<BlockChange> changes;
    for (Vector2i cell : cells) {
        const TileData tile = world.GetTileData(cell);
        changes.push_back({cell, Helper::WorldToInChunkPos(cell), ChunkletLayer::Main, tile, tile});
    }
    chunk->MarkAsChanged();
    world.RiseTileChanged(*chunk, std::move(changes));
}

} // namespace Quorvale
