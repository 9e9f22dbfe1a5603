#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"

#include <cstdint>

// Inline: a chunk has tens of thousands of cells.
namespace Quorvale {

// A liquid's depth is 0..128 in memory and 0..255 in a file; both ways round to the nearest.
namespace TileDataSerializer {

constexpr std::uint8_t ConvertDepthToSave(std::uint8_t depth)
{
    return depth >= TileData::FullDepth ? 255 : static_cast<std::uint8_t>((depth * 255 + 64) / 128);
}

constexpr std::uint8_t ConvertDepthFromSave(std::uint8_t saved)
{
    return static_cast<std::uint8_t>((saved * 128 + 127) / 255);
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

// Field by field into its place: a cell put together aside and then copied whole would wait on its own stores, which
// was most of the time that reading a chunk took.
inline void DeserializeInto(const std::uint8_t* record, TileData& tile)
{
    tile.tileId = static_cast<ItemId>(record[1] << 8 | record[2]);
    tile.wallId = static_cast<ItemId>(record[4] << 8 | record[5]);
    tile.tileDecorId = record[3];
    tile.wallDecorId = record[6];
    tile.brickStyle = static_cast<BrickStyle>(record[10]);
    tile.liquidType = static_cast<LiquidType>(record[8]);
    tile.faceDirection = static_cast<MoveDirection>(record[9]);
    tile.isGeneratedByPlayer = record[11];
    tile.depth = TileDataSerializer::ConvertDepthFromSave(record[7]);
    tile.spare = 0;
}

inline TileData Deserialize(const std::uint8_t* record)
{
    TileData tile;
    DeserializeInto(record, tile);
    return tile;
}

} // namespace TileSerializer
} // namespace Quorvale
