#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"
#include "core/Vector2i.h"
#include "world/light/LightData.h"
#include "world/records/LivingCreatureData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quorvale {

struct ChestRecord {
    ItemId itemId = ItemId::Air;
    Vector2i worldPos;
    std::vector<ItemRecord> items; // occupied slots only, in slot order
};

struct DoorRecord {
    ItemId itemId = ItemId::WoodenDoorClosed;
    Vector2i worldPos;
    bool isOpen = false;
};

struct CampfireRecord {
    ItemId itemId = ItemId::Campfire;
    Vector2i worldPos;
    bool isBurning = false;
};

struct DropRecord {
    Vector2 position{0, 0};
    ItemRecord item;
};

struct BiomeTileCount {
    ItemId itemId = ItemId::Air;
    std::int16_t count = 0;

    bool operator==(const BiomeTileCount&) const = default;
};

// Everything in a chunk file. Half a megabyte: move it, or keep one and fill it again.
struct ChunkRecord {
    static constexpr int Width = Constants::ChunkSizeX;
    static constexpr int ChunkletCount = Constants::ChunkletsInChunk;
    static constexpr int ChunkletCells = Width * Width;
    static constexpr int CellCount = ChunkletCount * ChunkletCells;

    int x = 0;             // the left column
    std::int64_t tick = 0; // the world clock at writing
    // Set only in a template's files: whoever loads the chunk adds fresh loot to each chest.
    bool fillChests = false;

    // By x + 32 * y. A chunklet with no tile, wall or liquid is saved without cells, light or counts.
    std::vector<TileData> tiles = std::vector<TileData>(CellCount);
    std::vector<LightData> light = std::vector<LightData>(CellCount);
    std::array<std::vector<BiomeTileCount>, ChunkletCount> biomeTiles;

    std::vector<ChestRecord> chests;
    std::vector<DoorRecord> doors;
    std::vector<CampfireRecord> campfires;
    std::vector<DropRecord> drops;
    int itemlessDrops = 0; // drops of the chunk without an item: not written, but the size field counts them
    std::vector<LivingCreatureData> creatures;
};

} // namespace Quorvale
