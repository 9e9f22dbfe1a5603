#pragma once

#include "world/IChunk.h"

#include <random>
#include <vector>

namespace Quorvale::Testing {

// One chunk's cells: winding caves through walled rock, with torches, pools and gaps in the wall.
// Each band of rows has a mix of its own, from open air to nearly solid.
inline std::vector<TileData> RandomTerrain(std::mt19937& random)
{
    const auto chance = [&](double probability) { return std::bernoulli_distribution(probability)(random); };
    std::vector<TileData> cells(IChunk::CellCount);
    double rock = 0;
    double gaps = 0;
    for (int i = 0; i < IChunk::CellCount; ++i) {
        if (i % (40 * Constants::ChunkSizeX) == 0) {
            rock = std::uniform_real_distribution(0.0, 0.9)(random);
            gaps = chance(0.5) ? 0 : 0.003;
        }
        TileData& cell = cells[i];
        cell.wallId = chance(gaps) ? ItemId::Air : ItemId::StoneWall;
        if (chance(rock))
            cell.tileId = ItemId::Stone;
        else if (chance(0.002))
            cell.tileId = ItemId::Torch;
        else if (chance(0.01))
            cell.UpdateLiquid(chance(0.2) ? LiquidType::Lava : LiquidType::Water, TileData::FullDepth, false);
    }
    return cells;
}

} // namespace Quorvale::Testing
