/*
 * Holds a colour and a fill for each cell and paints it as a quad whose height is the side times
 * the fill.
 */
#include "scenarios/developer/liquids/CellMap.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Painter.h"

namespace Quorvale {

CellMap::CellMap(Vector2i size, int cellPixels)
    : _size(size), _cellPixels(cellPixels), _cells(static_cast<std::size_t>(size.x * size.y))
{
}

void CellMap::Paint(Ui::Painter& painter, const Rect& rect)
{
    // Converts screen pixels to canvas units: 16 pixels at 2 per unit make 8.
    const float side = static_cast<float>(_cellPixels) / GetRect().RootCanvas()->PixelsPerUnit();
    for (int x = 0; x < _size.x; ++x) {
        for (int y = 0; y < _size.y; ++y) {
            const Cell& cell = At(x, y);
            const Vector2 corner = rect.Min() + Vector2(x, y) * side;
            painter.DrawQuad(nullptr, {corner.x, corner.y, side, side * cell.fillAmount}, {0, 0, 1, 1}, cell.color);
        }
    }
}

} // namespace Quorvale
