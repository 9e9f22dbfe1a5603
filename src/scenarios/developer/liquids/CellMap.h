#pragma once

#include "core/Vector2i.h"
#include "engine/ui/Graphic.h"
#include "ui/Toolkit.h"

#include <vector>

namespace Quorvale {

// A grid of coloured squares, each filled from its bottom, that starts at the lower left corner of the screen.
class CellMap final : public Ui::Graphic {
public:
    struct Cell {
        Color color;
        float fillAmount = 0;
    };

    CellMap(Vector2i size, int cellPixels);

    Cell& At(int x, int y)
    {
        return _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_size.y) + static_cast<std::size_t>(y)];
    }

    void Paint(Ui::Painter& painter, const Rect& rect) override;

private:
    Vector2i _size;
    int _cellPixels;
    std::vector<Cell> _cells;
};

} // namespace Quorvale
