#pragma once

#include "catalogue/cells/WorldLayer.h"
#include "catalogue/ids/BiomeId.h"
#include "catalogue/ids/ItemId.h"
#include "core/Vector2i.h"

#include <array>
#include <span>
#include <utility>

namespace Quorvale {

class IChunk;
class IPlayer;

namespace BiomeSet {

// The width in cells of the ocean at each end of the world.
inline constexpr float OCEAN_SHIFT_X = 300;

// The tiles and walls that every chunklet keeps a count of, biome by biome.
inline constexpr std::array BlocksDefiningBiome = {
    ItemId::JungleGrassBlock,
    ItemId::JungleGrass,
    ItemId::Vines,
    ItemId::Sand,
    ItemId::Sandstone,
    ItemId::SandstoneBrick,
    ItemId::SnowGrassBlock,
    ItemId::Snow,
    ItemId::Ice,
    ItemId::BlueBrick,
    ItemId::BlueBrickWall,
    ItemId::GreenBrick,
    ItemId::GreenBrickWall,
    ItemId::PinkBrick,
    ItemId::PinkBrickWall,
    ItemId::BlueSlabWall,
    ItemId::GreenSlabWall,
    ItemId::PinkSlabWall,
    ItemId::BlueTiledWall,
    ItemId::GreenTiledWall,
    ItemId::PinkTiledWall,
};

// Judged by the 3 x 3 chunklets round the player, who stands in `layer`. None without a player in a chunk.
BiomeId GetBiome(const IPlayer* player, WorldLayer layer);
// The same for a cell of that chunk. Where several biomes meet, the current one is kept if it is among them.
BiomeId GetBiome(const IChunk& chunk, Vector2i cell, WorldLayer layer, BiomeId current);
// The same from the counts of those chunklets, one chunklet after the other.
using TileCount = std::pair<ItemId, std::int16_t>;
BiomeId GetBiome(std::span<const TileCount> counts, Vector2i cell, WorldLayer layer, BiomeId current);
bool FitForOcean(float posX, WorldLayer layer);

} // namespace BiomeSet

} // namespace Quorvale
