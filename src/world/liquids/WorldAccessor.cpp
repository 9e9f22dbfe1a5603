/*
 * Reads tiles as liquid cells and writes simulated cells back. Depths become masses on the way in,
 * and masses are rounded to depths on the way out. UpdateBlock stores a liquid at once but gathers
 * in _updates just the changes that can be seen, which TakeChanges hands over. Whatever destroys
 * or places a block is queued for the main thread instead, and looks at the world again when it
 * runs, since the tile may have changed by then.
 */
#include "world/liquids/WorldAccessor.h"

#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "core/MathHelper.h"
#include "core/threads/ThreadProcessor.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>
#include <utility>

namespace Quorvale {
namespace {

using namespace LiquidConstants;

// Rounds to the nearest step and holds a value beyond `from` at `to`: Rescale(6, 8, 4) is 3, while
// Rescale(10, 8, 4) would be 5 and gives 4.
int Rescale(int value, int from, int to)
{
    return std::clamp(MathHelper::RoundToInt(static_cast<float>(value * to) / static_cast<float>(from)), 0, to);
}

// Lava hides water in the same cell. The least water shows; the least lava does not.
TileData WithLiquidOf(TileData tile, const LiquidCell& cell)
{
    if (const int lava = Rescale(cell.lava, MaxMass, MaxDepth); lava > 0)
        tile.UpdateLiquid(LiquidType::Lava, static_cast<std::uint8_t>(lava), false);
    else if (cell.water > 0)
        tile.UpdateLiquid(LiquidType::Water,
                          static_cast<std::uint8_t>(std::max(1, Rescale(cell.water, MaxMass, MaxDepth))), false);
    else
        tile.UpdateLiquid(LiquidType::None, 0, false);
    return tile;
}

bool LooksDifferent(int oldDepth, int newDepth)
{
    // A trace too shallow for the first render step still counts when it appears or dries up.
    return (oldDepth > 0) != (newDepth > 0) ||
           Rescale(oldDepth, MaxDepth, MaxRenderDepth) != Rescale(newDepth, MaxDepth, MaxRenderDepth);
}

bool IsFullBlock(TileData tile)
{
    return tile.tileId != ItemId::Air && tile.brickStyle == BrickStyle::Full && tile.GetTileSettings().IsCollider();
}

bool IsRuinedByItsLiquid(TileData tile)
{
    if (tile.ContainsWater())
        return tile.tileId == ItemId::Torch || tile.tileId == ItemId::Campfire;
    const TileSettings& kind = tile.GetTileSettings();
    // Colliders withstand lava, as do tiles whose settings ignore it.
    return tile.ContainsLava() && tile.tileId != ItemId::Air && !kind.IsIgnoreLava() && !kind.IsCollider();
}

} // namespace

std::optional<LiquidCell> WorldAccessor::GetWaterCell(int x, int y)
{
    const TileDataPosition position = _world.GetTileDataPosition({x, y});
    if (!position.chunk)
        return std::nullopt;
    return ConvertToWaterCell(x, y, position.chunk->GetTile(position.inChunkPos));
}

LiquidCell WorldAccessor::ConvertToWaterCell(int x, int y, TileData tile)
{
    LiquidCell cell{.x = x, .y = y};
    // Liquid is looked at first, so a collider that holds some, such as a partial brick, is not
    // reported as ground. A partial brick without liquid is not ground either, but its style is
    // passed on.
    if (tile.ContainsLiquid()) {
        cell.water = GetWaterDepth(tile) * MaxMass / MaxDepth;
        cell.lava = GetLavaDepth(tile) * MaxMass / MaxDepth;
        cell.brickStyle = tile.brickStyle;
    } else if (tile.GetTileSettings().IsCollider()) {
        cell.isGround = IsFullBlock(tile);
        cell.isObsidian = tile.tileId == ItemId::ObsidianOre;
        cell.brickStyle = tile.brickStyle;
    }
    return cell;
}

// True means that a visible change was recorded or obsidian was queued. False may still follow a
// write: a depth that moves within one render step is stored but not reported.
bool WorldAccessor::UpdateBlock(const LiquidCell& cell)
{
    const Vector2i worldPos = cell.Position();
    const TileDataPosition position = _world.GetTileDataPosition(worldPos);
    if (!position.chunk)
        return false;
    const TileData oldTile = position.chunk->GetTile(position.inChunkPos);

    if (cell.isObsidian) {
        if (oldTile.tileId == ItemId::ObsidianOre)
            return false;
        ThreadProcessor::Instance().AddTask(
            _tasks, [this, worldPos] { PlaceObsidian(worldPos); }, Priority::MainThread);
        return true;
    }

    const TileData newTile = WithLiquidOf(oldTile, cell);
    if (GetWaterDepth(newTile) == GetWaterDepth(oldTile) && GetLavaDepth(newTile) == GetLavaDepth(oldTile))
        return false;
    // The block was placed after the simulation last read this cell.
    if (newTile.ContainsLiquid() && IsFullBlock(oldTile))
        return false;

    position.chunk->SetTile(position.inChunkPos, newTile, ChunkletLayer::Liquid, true);
    // The id goes along because the task runs later, when another block may stand here.
    if (IsRuinedByItsLiquid(newTile))
        ThreadProcessor::Instance().AddTask(
            _tasks, [this, worldPos, id = oldTile.tileId] { DestroyIfStillThere(worldPos, id); }, Priority::MainThread);

    if (!LooksDifferent(GetWaterDepth(oldTile), GetWaterDepth(newTile)) &&
        !LooksDifferent(GetLavaDepth(oldTile), GetLavaDepth(newTile)))
        return false;
    _updates.AddUpdatedBlock(*position.chunk, worldPos, oldTile, newTile, ChunkletLayer::Liquid);
    return true;
}

EvolvedBlocks WorldAccessor::TakeChanges()
{
    // Leaves an empty set behind, so a change is handed over once.
    return std::exchange(_updates, {});
}

// What cannot be dug, such as a chest with something in it, stays and only loses its liquid.
void WorldAccessor::PlaceObsidian(Vector2i worldPos)
{
    IBuildManager& rules = _mainInstance.GetBuildManager();
    rules.Destroy(nullptr, false, worldPos, true, true, ChunkletLayer::Liquid);
    rules.Destroy(nullptr, true, worldPos, true, true, ChunkletLayer::Main);
    if (_world.GetTileData(worldPos).tileId == ItemId::Air)
        _world.UpdateBlock(worldPos, {.tileId = ItemId::ObsidianOre}, ChunkletLayer::Main, true, false, true);
}

void WorldAccessor::DestroyIfStillThere(Vector2i worldPos, ItemId tileId)
{
    if (_world.GetTileData(worldPos).tileId == tileId)
        _mainInstance.GetBuildManager().Destroy(nullptr, true, worldPos, true, true, ChunkletLayer::Main);
}

} // namespace Quorvale
