/*
 * Turns requests to build, destroy, scoop or restyle into changes of world cells. Building and
 * destroying go to a Placer or a Destroyer made for that one call, so no state passes between
 * operations. Scooping and restyling are done here: they read the cells, alter copies and hand
 * these to the world's UpdateBlock, whose answer is returned.
 */
#include "world/building/BuildManager.h"

#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "entities/ILivingCreature.h"
#include "world/IWorld.h"
#include "world/building/Destroyer.h"
#include "world/building/Placer.h"

#include <algorithm>

namespace Quorvale {

bool BuildManager::Build(IPlayer* player, MoveDirection buildDirection, Vector2i worldPos, TileData tileData,
                         bool updateTileEntity, bool updateRender, bool ignoreEntity)
{
    const Placer::Options options{.player = player,
                                  .updateTileEntity = updateTileEntity,
                                  .updateRender = updateRender,
                                  .ignoreEntity = ignoreEntity};
    return Placer(_mainInstance, options, tileData, buildDirection).Build(worldPos);
}

bool BuildManager::Destroy(IPlayer* player, bool drop, Vector2i worldPos, bool updateTileEntity, bool updateRender,
                           ChunkletLayer layer)
{
    const Destroyer::Options options{
        .player = player, .drop = drop, .updateTileEntity = updateTileEntity, .updateRender = updateRender};
    return Destroyer(_mainInstance, options, layer).Destroy(worldPos);
}

bool BuildManager::ScoopLiquid(IPlayer*, Vector2i worldPos, int right, int left, bool updateRender)
{
    IWorld& world = _mainInstance.GetWorld();
    // All three cells go into one batch, which the world takes in a single update at the end.
    EvolvedBlocks updated;
    // The liquid may have sunk since the caller measured it.
    const auto take = [&](Vector2i cell, int amount) {
        const TileData oldTile = world.GetTileData(cell);
        if (amount <= 0 || !oldTile.ContainsLiquid())
            return;
        // Held at 0, so the cast to eight bits below cannot wrap: depth 100 less 30 leaves 70, and
        // 20 less 30 leaves 0. At 0 the type becomes None too, so no empty cell keeps a liquid
        // type.
        const int depth = std::max(0, oldTile.depth - amount);
        TileData newTile = oldTile;
        newTile.UpdateLiquid(depth > 0 ? oldTile.liquidType : LiquidType::None, static_cast<std::uint8_t>(depth), true);
        TileSettings::SetBlock(cell, oldTile, newTile, ChunkletLayer::Liquid, world, updated);
    };
    // The middle cell gives up a full depth, which empties it; the sides lose only what the caller
    // asks.
    take(worldPos, TileData::FullDepth);
    take(worldPos + Vector2i::Right, right);
    take(worldPos + Vector2i::Left, left);
    return world.UpdateBlock(updated, true, false, updateRender);
}

bool BuildManager::CanBuildOverEntity(std::span<const Vector2i> cells, Vector2i worldPos) const
{
    using enum EntityBehavior;
    const IWorld& world = _mainInstance.GetWorld();
    // Creatures come from this chunk and its two neighbours, so one standing across a chunk border
    // is still found. If there is no chunk at worldPos, both lists are empty and nothing is in the
    // way.
    const IChunk* chunk = world.GetChunk(worldPos);
    const auto isInTheWay = [&](const ILivingCreature* creature) {
        return std::ranges::any_of(
            cells, [&](Vector2i cell) { return Bounds{cell.ToVector2(), {1, 1}}.Intersects(creature->GetBounds()); });
    };
    // Creatures with a behaviour outside this list do not block building.
    return std::ranges::none_of(world.GetNearbyEntities(chunk, {Hostile, Peaceful, NPC, Boss}), isInTheWay) &&
           std::ranges::none_of(world.GetNearbyPlayers(chunk), isInTheWay);
}

bool BuildManager::UpdateBrickStyle(IPlayer*, Vector2i worldPos, BrickStyle brickStyle)
{
    IWorld& world = _mainInstance.GetWorld();
    TileData tile = world.GetTileData(worldPos);
    // Air has no bricks to style; the cell is left alone and the caller gets false.
    if (tile.tileId == ItemId::Air)
        return false;
    tile.brickStyle = brickStyle;
    return world.UpdateBlock(worldPos, tile, ChunkletLayer::Main, true, false, true);
}

} // namespace Quorvale
