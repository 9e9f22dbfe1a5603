/*
 * Finds, for each column of cells in a view, how far opaque cells reach up from the bottom without
 * a gap. Of keeps a single result and has Find redo it when it is out of date; Find gathers the
 * chunklets in view and climbs each column through them. Below and ForEachRun only read the floors
 * left by that, so they speak for the view last given to Of.
 */
#include "rendering/parallax/GroundLine.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "rendering/ChunkletGO.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Quorvale {
namespace {

constexpr int Width = Constants::ChunkletSizeX;
constexpr int Height = Constants::ChunkletSizeY;

// Cell (x, y) spans x - 0.5 to x + 0.5.
int CellOf(float x)
{
    // Rounds down, also below zero: 2.4 gives 2, 2.5 gives 3 and -0.6 gives -1, where a bare cast
    // would give 0.
    return static_cast<int>(std::floor(x + 0.5f));
}

} // namespace

const GroundLine& GroundLine::Of(const Rect& view)
{
    // One object serves all callers, so a call with another view changes what an earlier reference
    // shows.
    static GroundLine line;
    const std::int64_t frame = Engine::Time::FrameCount();
    if (line._view != view || line._frame != frame || line._version != ChunkletGO::ShownVersion()) {
        line._view = view;
        line._frame = frame;
        line._version = ChunkletGO::ShownVersion();
        line.Find(view);
    }
    return line;
}

void GroundLine::Find(const Rect& view)
{
    _firstColumn = CellOf(view.x);
    const int lastColumn = CellOf(view.Max().x);
    const int bottom = CellOf(view.y);
    const int top = CellOf(view.Max().y);

    _shown.clear();
    for (const ChunkletGO* chunklet : ChunkletGO::All()) {
        const Engine::GameObject& object = chunklet->GetGameObject();
        if (!object.ActiveInHierarchy())
            continue;
        const Vector2 position = object.Position();
        const Vector2i corner(static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y)));
        if (corner.x <= lastColumn && corner.x + Width > _firstColumn && corner.y <= top && corner.y + Height > bottom)
            _shown.push_back({corner, &chunklet->ShownOpaque()});
    }

    _floors.clear();
    for (int column = _firstColumn; column <= lastColumn; ++column) {
        int row = bottom;
        // Up through the opaque cells, from one chunklet into the next.
        while (row <= top) {
            const Shown* shown = ChunkletAt(column, row);
            if (!shown)
                break;
            const int inside = row - shown->corner.y;
            // Bit 0 is the chunklet's lowest row. With bits 0 to 9 set and a start 3 rows up, the
            // shift leaves seven ones, and the row climbs by 7.
            const int run = std::countr_one((*shown->cells)[column - shown->corner.x] >> inside);
            row += std::min(run, Height - inside);
            // The run ended inside the chunklet, at a gap. Otherwise the row now stands at the
            // foot of the chunklet above.
            if (run < Height - inside)
                break;
        }
        // The row is the first one not covered: at 12 the ground's edge is at 11.5, and the floor
        // at 11.4375.
        _floors.push_back(row == bottom ? Nowhere : static_cast<float>(row) - 0.5f - Margin);
    }
}

const GroundLine::Shown* GroundLine::ChunkletAt(int column, int row) const
{
    const auto holds = [&](const Shown& shown) {
        return column >= shown.corner.x && column < shown.corner.x + Width && row >= shown.corner.y &&
               row < shown.corner.y + Height;
    };
    const auto found = std::ranges::find_if(_shown, holds);
    return found == _shown.end() ? nullptr : &*found;
}

float GroundLine::Below(float left, float right) const
{
    const int first = std::max(CellOf(left - Margin), _firstColumn);
    const int last = std::min(CellOf(right + Margin), _firstColumn + static_cast<int>(_floors.size()) - 1);
    // True for a span wholly beside the view, and also when there are no floors at all.
    if (first > last)
        return Nowhere;
    // One open column is enough to make the answer Nowhere, since that is the lowest float.
    return *std::min_element(_floors.begin() + (first - _firstColumn), _floors.begin() + (last - _firstColumn) + 1);
}

} // namespace Quorvale
