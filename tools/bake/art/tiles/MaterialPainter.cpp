/*
 * Builds each cell of a block or a wall pixel by pixel: for a point of the tile it reads the
 * material, then trims it with the edge strip at that point's depth from an exposed side. The
 * constructor renders all the drawings once, into takes of the texture and pages of strips; Block
 * and Fringe afterwards only read those swatches. Points are in drawing units with y running down,
 * and colours stay premultiplied throughout.
 */
#include "bake/art/tiles/MaterialPainter.h"

#include "bake/art/ArtError.h"
#include "bake/art/Render.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

namespace Quorvale::Bake {
namespace {

constexpr double StripDepth = 32;
// Well beyond StripDepth, so an EdgePlace that still has this depth has no strip and must not be
// read.
constexpr double FarInside = 1000;
constexpr size_t Top = 1, Bottom = 3; // of the sides, which run right, top, left, bottom
const Extent Tile{Point(0), Point(TileUnits)};

template <class Painter>
Picture PaintCell(CellFrame frame, Painter inkAt)
{
    Picture cell(frame.pixels, frame.pixels);
    // The pixels span the tile and its margins, from -margin to TileUnits + margin, and are
    // sampled at their centres.
    const double step = (TileUnits + 2 * frame.margin) / frame.pixels;
    auto pixel = cell.Pixels().begin();
    for (int y = 0; y < frame.pixels; ++y)
        for (int x = 0; x < frame.pixels; ++x)
            *pixel++ = ToPixel(inkAt(Point(x + 0.5, y + 0.5) * step - frame.margin));
    cairo_surface_mark_dirty(cell.Surface());
    return cell;
}

Picture SeamlessTexture(const MaterialEntry& entry)
{
    // Nine tiles' worth is rendered and folded onto one, so what overhangs one side comes back in
    // at the opposite side.
    const Picture spread = Render(entry.texture, {Point(-TileUnits), Point(2 * TileUnits)}, Swatch::Scale);
    if (spread.DrawnArea().width == 0)
        throw ArtError("{} has no picture", entry.id);
    Picture tile = Render(entry.ground, Tile, Swatch::Scale);
    for (int y = 2; y >= 0; --y)
        for (int x = 2; x >= 0; --x)
            tile.Draw(spread, -x * tile.Width(), -y * tile.Height());
    return tile;
}

std::array<double, 4> DepthsFromSides(Point point)
{
    return {TileUnits - point.x, point.y, point.x, TileUnits - point.y};
}

double AlongSide(size_t side, Point point)
{
    return side == Top || side == Bottom ? point.x : point.y;
}

} // namespace

MaterialPainter::MaterialPainter(const MaterialEntry& entry)
{
    const Picture texture = SeamlessTexture(entry);
    // Without details there is still one take, so Block's modulo never divides by zero.
    for (size_t take = 0; take < std::max<size_t>(entry.details.size(), 1); ++take) {
        Picture tile = texture.Cut({0, 0, texture.Width(), texture.Height()});
        if (!entry.details.empty())
            tile.Draw(Render(entry.details[take], Tile, Swatch::Scale), 0, 0);
        if (entry.veil)
            tile.Draw(Render(*entry.veil, Tile, Swatch::Scale), 0, 0, CAIRO_OPERATOR_ATOP);
        _takes.emplace_back(tile, true);
    }
    for (const EdgeDrawings& drawings : entry.pages) {
        Page& page = _pages.emplace_back(Page{{}, ReadStrip(drawings.fringe)});
        for (const Sprite& side : drawings.sides)
            page.sides.push_back(ReadStrip(side));
    }
}

MaterialPainter::Strip MaterialPainter::ReadStrip(const Sprite& sprite)
{
    const Swatch paint(Render(sprite, {Point(0), {TileUnits, StripDepth}}, Swatch::Scale), false);
    return {paint, paint.FilledBelow(), sprite.Number("corner", 0), sprite.Number("lip", 0)};
}

Ink MaterialPainter::Trim(Ink material, const Strip& strip, double along, double depth)
{
    if (depth >= StripDepth)
        return material;
    if (depth < -0.5)
        return Ink(0);
    const Ink paint = strip.paint.At({along, depth});
    return paint + material * (strip.cover.At({along, depth}).a * (1 - paint.a));
}

Ink MaterialPainter::TrimCorner(Ink material, const EdgePlace& nearest, const EdgePlace& next)
{
    const double radius = nearest.strip->cornerRadius;
    // Inside the corner's square, depth is measured from an arc. With a radius of 8, the tile's
    // very corner gets 8 - 11.3 = -3.3, which Trim leaves empty.
    const double depth =
        next.depth < radius ? radius - std::hypot(radius - nearest.depth, radius - next.depth) : nearest.depth;
    const Ink ink = Trim(material, *nearest.strip, nearest.along, depth);
    constexpr double MitreWidth = 3;
    // Equal depths mix both strips half and half; from 3 units apart only the nearest counts. With
    // a single edge `next` has no strip, and its far depth keeps the share below 0.
    const double share = 0.5 - 0.5 * (next.depth - nearest.depth) / MitreWidth;
    return share <= 0 ? ink : glm::mix(ink, Trim(material, *next.strip, next.along, depth), float(share));
}

Ink MaterialPainter::Shaped(Ink material, const Page& page, int shape, Point point)
{
    if (shape >= SlopeTopRight) {
        const bool isFloor = shape <= SlopeTopLeft, cutsRight = shape == SlopeTopRight || shape == SlopeBottomRight;
        // Folds the four slopes onto one, whose solid part is where `down` exceeds `across`.
        const double down = isFloor ? point.y : TileUnits - point.y, across = cutsRight ? point.x : TileUnits - point.x;
        // The edge's band cannot run on into the neighbours, so it narrows towards both ends of the slope.
        const double depth = (down - across) / std::numbers::sqrt2;
        const double room = std::max(0.0, TileUnits - std::abs(down + across - TileUnits)) / std::numbers::sqrt2;
        // 30 / 9 = 3.3 at the ends of the slope, falling to 1 from 21 units inwards.
        const double squeeze = std::max(1.0, 30 / (room + 9));
        constexpr double OutlineDepth = 3;
        const double sunk = depth + page.sides[Top].lip;
        // Past the outline the strip is read `squeeze` times as fast: at an end, a depth of 6
        // reads at lip + 3 + 3 * 3.3, about lip + 13. The outline keeps its width.
        const double stripDepth =
            sunk <= page.sides[Top].lip + OutlineDepth ? sunk : sunk + (depth - OutlineDepth) * (squeeze - 1);
        return Trim(material, page.sides[isFloor ? Top : Bottom], (down + across) / 2, stripDepth);
    }

    auto depths = DepthsFromSides(point);
    if (shape == HalfBrick) {
        // The top edge moves to the middle of the tile, so depths above it turn negative and Trim
        // clears them.
        depths[Top] -= TileUnits / 2;
        shape = 1 << Top;
    }
    // The loop keeps the two shallowest of the exposed sides, with `nearest` never deeper than
    // `next`.
    EdgePlace nearest{nullptr, 0, FarInside}, next = nearest;
    for (size_t side = 0; side < depths.size(); ++side) {
        if ((shape & (1 << side)) == 0 || depths[side] >= next.depth)
            continue;
        next = {&page.sides[side], AlongSide(side, point), depths[side]};
        if (next.depth < nearest.depth)
            std::swap(nearest, next);
    }
    return nearest.depth >= StripDepth ? material : TrimCorner(material, nearest, next);
}

Picture MaterialPainter::Block(CellFrame frame, int shape, size_t take, size_t page) const
{
    const Swatch& texture = _takes[take % _takes.size()];
    return PaintCell(frame, [&](Point point) {
        return _pages.empty() ? texture.At(point) : Shaped(texture.At(point), _pages[page], shape, point);
    });
}

Picture MaterialPainter::Fringe(CellFrame frame, int edges) const
{
    return PaintCell(frame, [&](Point point) {
        const auto depths = DepthsFromSides(point);
        Ink ink(0);
        for (size_t side = 0; side < depths.size() && !_pages.empty(); ++side) {
            if ((edges & (1 << side)) == 0 || depths[side] > StripDepth)
                continue;
            // The strip is the neighbour's, so it is read backwards: its deep end lies on the
            // shared side. The 0.01 keeps points in the margin just under StripDepth, at which
            // Trim would return the bare material.
            const double depth = StripDepth - std::max(depths[side], 0.01);
            const Ink layer = Trim(_takes[0].At(point), _pages[0].fringe, AlongSide(side, point), depth);
            ink = layer + ink * (1 - layer.a);
        }
        return ink;
    });
}

} // namespace Quorvale::Bake
