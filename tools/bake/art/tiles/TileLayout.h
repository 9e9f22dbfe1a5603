#pragma once

#include "bake/art/DrawingLibrary.h"

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Bake {

using Cell = glm::ivec2; // column and row, row 0 at the bottom

constexpr double TileUnits = 64; // the side of a tile in a drawing

enum class TileAtlas { Tiles, Mask, Water, NonColliders, Wall };

// The sides of a tile, in the order of the game's edge bits.
inline constexpr std::array SideNames = {"right", "top", "left", "bottom"};

// How one material ends where nothing adjoins it. In each strip x runs along the edge and y into the material.
struct EdgeDrawings {
    std::array<Sprite, 4> sides;
    Sprite fringe;
};

// A block or a wall: a seamless texture that the bake cuts into a strip of cells.
struct MaterialEntry {
    std::string id;
    bool isWall = false;
    bool isListed = true; // whether the cell table names it
    Cell first{};
    std::vector<Cell> plainVariants; // more takes of the cell with no edges

    Sprite ground;                   // under the texture
    Sprite texture;                  // whatever overhangs the tile comes back in on the other side
    std::vector<Sprite> details;     // takes of what differs from cell to cell
    std::optional<Sprite> veil;      // over everything: it pushes walls back
    std::vector<EdgeDrawings> pages; // none for a material without edges
};

// A drawing that is cut into cells, row by row from its lower left.
struct ObjectDrawing {
    Sprite sprite;
    Cell size{1, 1};
};

struct ObjectEntry {
    std::string id;
    TileAtlas atlas = TileAtlas::NonColliders;
    std::vector<ObjectDrawing> drawings; // none when it shares another entry's cells
    std::vector<Cell> cells;
    size_t listedCells = 0; // how many of them the cell table gives
    bool isVaried = false;  // the others are takes of the first
    bool hasIcon = true;
    size_t iconPiece = 0;
    std::string sheet;
};

struct TileLayout {
    std::vector<MaterialEntry> materials;
    std::vector<ObjectEntry> objects;
};

// Reads layout.xml of the tiles folder and the drawings it names, and finds free cells for whatever has no fixed ones.
TileLayout ReadTileLayout(DrawingLibrary& library, const std::filesystem::path& folder);

} // namespace Quorvale::Bake
