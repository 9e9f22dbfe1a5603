#pragma once

#include "bake/art/tiles/Swatch.h"
#include "bake/art/tiles/TileLayout.h"

#include <vector>

namespace Quorvale::Bake {

// A cell shows its tile and a margin of the neighbours, which the game's inset trims off again.
struct CellFrame {
    int pixels;
    double margin = 0; // in the units of a drawing
};

// The shapes of a block after its sixteen combinations of edges. A slope is named for the corner that is cut away.
enum BlockShape { HalfBrick = 16, SlopeTopRight, SlopeTopLeft, SlopeBottomRight, SlopeBottomLeft, BlockShapeCount };

// Cuts the cells of a block or a wall out of its texture.
class MaterialPainter final {
public:
    explicit MaterialPainter(const MaterialEntry& entry);

    // `shape` is a set of edge bits (1 right, 2 top, 4 left, 8 bottom) or a BlockShape.
    Picture Block(CellFrame frame, int shape, size_t take, size_t page = 0) const;

    // What reaches into a cell from this material's neighbours on the sides in `edges`.
    Picture Fringe(CellFrame frame, int edges) const;

private:
    struct Strip {
        Swatch paint, cover;
        double cornerRadius;
        double lip; // how far inside the tile the outline runs
    };
    struct Page {
        std::vector<Strip> sides;
        Strip fringe;
    };
    // Where a point lies with respect to one edge.
    struct EdgePlace {
        const Strip* strip;
        double along, depth;
    };

    static Strip ReadStrip(const Sprite& sprite);
    static Ink Trim(Ink material, const Strip& strip, double along, double depth);
    static Ink TrimCorner(Ink material, const EdgePlace& nearest, const EdgePlace& next);
    static Ink Shaped(Ink material, const Page& page, int shape, Point point);

    std::vector<Swatch> _takes;
    std::vector<Page> _pages;
};

} // namespace Quorvale::Bake
