#pragma once

#include "core/Vector2i.h"
#include "engine/math/Rect.h"
#include "rendering/OpaqueCells.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace Quorvale {

// How far up from the bottom of a view the ground hides all that lies behind it, column by column of cells: a cell
// counts where the mesh on screen paints it over whole without blending. The backgrounds need not be drawn below it.
// Where no mesh is shown, nothing is hidden. Main thread.
class GroundLine final {
public:
    static constexpr float Nowhere = std::numeric_limits<float>::lowest();

    // As the meshes shown now make it; worked out again only when the view, the frame or a mesh shown changes.
    static const GroundLine& Of(const Rect& view);

    // The lowest height below which all is hidden, over a span of x; Nowhere where nothing is.
    float Below(float left, float right) const;

    // Calls run(left, right, floor) for each run of columns whose floor, raised to at least the one given, is the
    // same, from left to right. The first and the last run reach on without end. Each edge between two runs lies a
    // little into the one with the higher floor.
    template <class Run>
    void ForEachRun(float atLeast, Run&& run) const
    {
        const auto floorOf = [&](size_t column) { return std::max(_floors[column], atLeast); };
        float left = std::numeric_limits<float>::lowest();
        if (_floors.empty())
            run(left, std::numeric_limits<float>::max(), atLeast);
        for (size_t first = 0; first < _floors.size();) {
            const float floor = floorOf(first);
            size_t last = first;
            while (last + 1 < _floors.size() && floorOf(last + 1) == floor)
                ++last;
            float right = std::numeric_limits<float>::max();
            if (last + 1 < _floors.size()) {
                const float edge = static_cast<float>(_firstColumn + static_cast<int>(last)) + 0.5f;
                right = floorOf(last + 1) > floor ? edge + Margin : edge - Margin;
            }
            run(left, right, floor);
            left = right;
            first = last + 1;
        }
    }

private:
    // Of a tile: the ground's edge is not drawn exactly where a background's would be cut.
    static constexpr float Margin = 1 / 16.0f;

    struct Shown {
        Vector2i corner; // the lower-left cell
        const OpaqueCells* cells;
    };

    void Find(const Rect& view);
    const Shown* ChunkletAt(int column, int row) const;

    Rect _view{};
    std::int64_t _frame = -1;
    std::uint64_t _version = 0;
    int _firstColumn = 0;
    std::vector<float> _floors; // of each column in the view, from the left
    std::vector<Shown> _shown;  // the chunklets that reach into the view
};

} // namespace Quorvale
