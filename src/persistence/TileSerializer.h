#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Inline: a chunk has tens of thousands of cells.
namespace Quorvale {

// A liquid's depth is 0..128 in memory and 0..255 in a file; both ways round to the nearest.
namespace TileDataSerializer {

constexpr std::uint8_t ConvertDepthToSave(std::uint8_t depth)
{
    return depth >= TileData::FullDepth ? 255 : static_cast<std::uint8_t>((depth * 255 + 64) / 128);
}

// For every byte the same as (saved * 128 + 127) / 255, without the division.
constexpr std::uint8_t ConvertDepthFromSave(std::uint8_t saved)
{
    return static_cast<std::uint8_t>((saved + 1) / 2);
}

} // namespace TileDataSerializer

namespace TileSerializer {

constexpr int Size = 12;

inline void Serialize(TileData tile, std::uint8_t* record)
{
    const auto tileId = static_cast<std::uint16_t>(tile.tileId);
    const auto wallId = static_cast<std::uint16_t>(tile.wallId);
    record[0] = Constants::DATA_VERSION;
    record[1] = static_cast<std::uint8_t>(tileId >> 8);
    record[2] = static_cast<std::uint8_t>(tileId);
    record[3] = tile.tileDecorId;
    record[4] = static_cast<std::uint8_t>(wallId >> 8);
    record[5] = static_cast<std::uint8_t>(wallId);
    record[6] = tile.wallDecorId;
    record[7] = TileDataSerializer::ConvertDepthToSave(tile.depth);
    record[8] = static_cast<std::uint8_t>(tile.liquidType);
    record[9] = static_cast<std::uint8_t>(tile.faceDirection);
    record[10] = static_cast<std::uint8_t>(tile.brickStyle);
    record[11] = tile.isGeneratedByPlayer;
}

// Two neighbouring bytes of a cell in one store, the first at `offset`. Ours are all little-endian hosts.
inline void StorePair(TileData& tile, std::size_t offset, std::uint8_t first, std::uint8_t second)
{
    static_assert(std::endian::native == std::endian::little);
    const auto pair = static_cast<std::uint16_t>(first | second << 8);
    std::memcpy(reinterpret_cast<std::byte*>(&tile) + offset, &pair, sizeof pair);
}

// The depth with the spare byte after it.
inline void StoreDepth(const std::uint8_t* record, TileData& tile)
{
    static_assert(offsetof(TileData, spare) == offsetof(TileData, depth) + 1);
    StorePair(tile, offsetof(TileData, depth), TileDataSerializer::ConvertDepthFromSave(record[7]), 0);
}

// Straight into its place, in as few stores as the two layouts allow: a cell put together aside and then copied whole
// would wait on its own stores, and a store a byte was most of the time that reading a chunk took.
inline void DeserializeInto(const std::uint8_t* record, TileData& tile)
{
    static_assert(offsetof(TileData, wallDecorId) == offsetof(TileData, tileDecorId) + 1 &&
                  offsetof(TileData, faceDirection) == offsetof(TileData, liquidType) + 1);
    tile.tileId = static_cast<ItemId>(record[1] << 8 | record[2]);
    tile.wallId = static_cast<ItemId>(record[4] << 8 | record[5]);
    StorePair(tile, offsetof(TileData, tileDecorId), record[3], record[6]);
    tile.brickStyle = static_cast<BrickStyle>(record[10]);
    StorePair(tile, offsetof(TileData, liquidType), record[8], record[9]); // and the facing
    tile.isGeneratedByPlayer = record[11];
    StoreDepth(record, tile);
}

inline TileData Deserialize(const std::uint8_t* record)
{
    TileData tile;
    DeserializeInto(record, tile);
    return tile;
}

} // namespace TileSerializer
} // namespace Quorvale
