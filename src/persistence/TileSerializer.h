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

inline TileData Deserialize(const std::uint8_t* record)
{
    return {
        .tileId = static_cast<ItemId>(record[1] << 8 | record[2]),
        .wallId = static_cast<ItemId>(record[4] << 8 | record[5]),
        .tileDecorId = record[3],
        .wallDecorId = record[6],
        .brickStyle = static_cast<BrickStyle>(record[10]),
        .liquidType = static_cast<LiquidType>(record[8]),
        .faceDirection = static_cast<MoveDirection>(record[9]),
        .isGeneratedByPlayer = record[11],
        .depth = TileDataSerializer::ConvertDepthFromSave(record[7]),
    };
}

} // namespace TileSerializer
} // namespace Quorvale
