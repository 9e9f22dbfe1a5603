#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"

#include <cstdint>
#include <vector>

namespace Quorvale {

// The grid of an atlas, in texture coordinates. The inset keeps a face's samples inside its cell. The blocks' atlas
// holds only its cells that have a picture, packed: a cell of the grid is found in the file through `places`.
struct AtlasGrid {
    Vector2 cellSize{0};
    Vector2 inset{0};
    const std::vector<Vector2i>* places = nullptr; // of the grid's cells, row by row from the lower left, and of none

    // The cell of the file that shows a cell of the grid.
    Vector2i Place(Vector2i cell) const;
};

namespace Helper {

// The grid of the atlas that draws a layer of a cell; zero when there is none.
AtlasGrid GetTileSize(const TileData& tileData, ChunkletLayer layer);
// The grid of the masks' and the liquids' atlases, which are cut but not packed.
AtlasGrid GetMaskSize();

} // namespace Helper

// Which atlas cell draws what, as (column, row) from the lower left. The table is baked with the atlases and read at
// the first use. Safe on any thread.
namespace UVSet {

// A kind with one cell ignores the decor id. An unknown kind, or a decor id past its cells, gives (0, 0).
Vector2i GetUV(ItemId itemId, std::uint8_t decorId);
Vector2i GetUV(const TileData& tileData, ChunkletLayer layer);
// The same, but a tuft, or a block or wall with no open edge, shows one of several takes, chosen by its place in the
// chunklet, so that a wide field of it shows no grid.
Vector2i GetVariedUV(const TileData& tileData, ChunkletLayer layer, Vector2i place);
// A number that looks random but is always the same for a place.
std::uint32_t Scramble(Vector2i place);

} // namespace UVSet
} // namespace Quorvale
