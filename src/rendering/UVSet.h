#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/ids/Submesh.h"
#include "core/Vector2i.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quorvale {

// The atlas of a grid, and its cell, that show a cell of the grid.
struct AtlasCell {
    Vector2i cell;
    std::uint8_t atlas = 0; // of the grid's atlases, the shared one first

    bool operator==(const AtlasCell&) const = default;
};

// The blocks' and the walls' atlases hold only their cells that have a picture, packed, and those of the blocks and
// walls of a single place lie in atlases of their own, which leave the device while the player is elsewhere.
struct PackedAtlases {
    std::vector<std::string> files; // the shared atlas's first
    std::vector<Vector2> scales;    // by atlas: of a cell's size in texture coordinates, to that in the whole grid
    std::vector<AtlasCell> places;  // of the grid's cells, row by row from the lower left, and of none
    int side = 0;                   // of the grid, in cells
};

// The grid of an atlas, in texture coordinates. The inset keeps a face's samples inside its cell. A packed grid's
// cell is found in the files through `packed`, and its size there is that of Of(its atlas).
struct AtlasGrid {
    Vector2 cellSize{0};
    Vector2 inset{0};
    const PackedAtlases* packed = nullptr;

    AtlasCell Place(Vector2i cell) const;
    // The grid of one of its atlases: the files are of different heights.
    AtlasGrid Of(size_t atlas) const;
};

namespace Helper {

// The grid of the atlas that draws a layer of a cell; zero when there is none.
AtlasGrid GetTileSize(const TileData& tileData, ChunkletLayer layer);
// The grid of the masks' and the liquids' atlases, which are cut but not packed.
AtlasGrid GetMaskSize();
// The pictures that a submesh's triangles are drawn from (MeshData::Triangles(submesh, atlas)), the shared one
// first; none where it has only the picture of its material.
std::span<const std::string> AtlasesOf(Submesh submesh);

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
