/*
 * Compares ticking a liquid simulation at rest with ticking it after one cell is touched.
 * SettledColumn plays the world: the simulation asks it for cells and hands it changes, and both
 * kinds of call are counted. CalmTick needs that count to stay at zero through its timed loop, and
 * reports an error otherwise.
 */
#include "world/IChunk.h"
#include "world/TemplateTerrain.h"
#include "world/liquids/LiquidSimulationProcessor.h"
#include "world/liquids/WorldAccessor.h"

#include <benchmark/benchmark.h>

namespace Quorvale {
namespace {

// One column of the ocean and the caves below it, with all its liquid woken and come to rest.
class SettledColumn final : public IWorldAccessor {
public:
    SettledColumn() : _tiles(TemplateTerrain(96).tiles)
    {
        for (int i = 0; i < IChunk::CellCount; ++i) {
            if (!_tiles[i].ContainsLiquid())
                continue;
            // Cells lie row by row: the remainder is x, the quotient y. After the loop the last
            // liquid cell stays here, for DisturbedTick to touch.
            someLiquid = {i % Constants::ChunkSizeX, i / Constants::ChunkSizeX};
            simulation->UpdateWater(someLiquid, true);
        }
        while (!simulation->IsCalm())
            simulation->ProcessTick();
        // Settling has used the world itself, so the count starts afresh for the timed loop.
        accesses = 0;
    }

    std::optional<LiquidCell> GetWaterCell(int x, int y) override
    {
        ++accesses;
        if (!IChunk::IsInRange(x, y))
            return std::nullopt;
        return WorldAccessor::ConvertToWaterCell(x, y, _tiles[IChunk::CellIndex(x, y)]);
    }

    // Reports success but leaves _tiles alone, so each iteration meets the same terrain.
    bool UpdateBlock(const LiquidCell&) override
    {
        ++accesses;
        return true;
    }

    std::shared_ptr<LiquidSimulationProcessor> simulation = std::make_shared<LiquidSimulationProcessor>(*this);
    Vector2i someLiquid;
    int accesses = 0;

private:
    std::vector<TileData> _tiles;
};

void CalmTick(benchmark::State& state)
{
    SettledColumn column;
    for (auto _ : state)
        column.simulation->Tick();
    if (column.accesses > 0)
        state.SkipWithError("A calm tick touched the world");
}

// The same liquid, looked over once because a cell was touched.
void DisturbedTick(benchmark::State& state)
{
    SettledColumn column;
    for (auto _ : state) {
        column.simulation->UpdateWater(column.someLiquid, true);
        column.simulation->ProcessTick();
    }
}

BENCHMARK(CalmTick)->Name("LiquidCalmTick");
BENCHMARK(DisturbedTick)->Name("LiquidCalmTick/baseline");

} // namespace
} // namespace Quorvale
