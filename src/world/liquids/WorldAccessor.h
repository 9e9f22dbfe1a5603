#pragma once

#include "catalogue/cells/TileData.h"
#include "engine/base/Tracked.h"
#include "world/EvolvedBlocks.h"
#include "world/liquids/IWorldAccessor.h"

namespace Quorvale {

class IMainInstance;
class IWorld;

// Converts between the world's cells and the simulation's, and sees to what liquids do to blocks: lava burns, water
// quenches, and the two make obsidian. Those go through the building rules, in main-thread tasks.
class WorldAccessor final : public IWorldAccessor {
public:
    WorldAccessor(IMainInstance& mainInstance, IWorld& world) : _mainInstance(mainInstance), _world(world) {}

    std::optional<LiquidCell> GetWaterCell(int x, int y) override;
    bool UpdateBlock(const LiquidCell& cell) override;

    // The visible changes since the last call. Their cells are written, but the world has not been told.
    EvolvedBlocks TakeChanges();

    static LiquidCell ConvertToWaterCell(int x, int y, TileData tile);
    static int GetWaterDepth(TileData tile) { return tile.ContainsWater() ? tile.depth : 0; }
    static int GetLavaDepth(TileData tile) { return tile.ContainsLava() ? tile.depth : 0; }

private:
    void PlaceObsidian(Vector2i worldPos);
    void DestroyIfStillThere(Vector2i worldPos, ItemId tileId);

    IMainInstance& _mainInstance;
    IWorld& _world;
    EvolvedBlocks _updates;
    Engine::Tracked _tasks;
};

} // namespace Quorvale
