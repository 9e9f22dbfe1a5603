#pragma once

#include "catalogue/cells/TileData.h"

#include <cstdint>

namespace Quorvale {

// A cell and its four direct neighbours.
struct TileNeighborhood {
    TileData current, bottom, left, top, right;
};

// Chooses the picture of a tile from its neighbours: its decor id.
namespace TileEdges {

// 0..15 are a block's exposed edges, a rope's joins or the sides from which a wall reaches over.
inline constexpr std::uint8_t RightBit = 1;
inline constexpr std::uint8_t TopBit = 2;
inline constexpr std::uint8_t LeftBit = 4;
inline constexpr std::uint8_t BottomBit = 8;
// 16..20 are the brick styles, in their order.
inline constexpr std::uint8_t FirstBrickStyle = 16;
// Added for the second drawing of the kinds that have two.
inline constexpr std::uint8_t SecondPage = 32;
inline constexpr std::uint8_t PageBits = 224;

// Whether a block's shape fills the whole of one side of its cell.
bool FillsTop(const TileData& cell);
bool FillsBottom(const TileData& cell);
bool FillsLeft(const TileData& cell);
bool FillsRight(const TileData& cell);

std::uint8_t GetDecorForMainTile(const TileNeighborhood& cells, std::uint8_t page);

} // namespace TileEdges
} // namespace Quorvale
