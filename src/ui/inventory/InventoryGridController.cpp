/*
 * Manages pooled cells in a scrolling grid. AddViewer takes a cell from the pool and ties its taps
 * to Selected and its drags to the scroll view; RemoveViewer cuts those ties and gives the cell
 * back. The list of cells follows the order in which they were added.
 */
#include "ui/inventory/InventoryGridController.h"

#include "core/DeviceAnalyzer.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/pools/PoolManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "ui/slots/SelectedItemViewer.h"

namespace Quorvale {

namespace {

constexpr Vector2 CellSize{105, 105};
constexpr float Spacing = 4;
constexpr float EndMargin = 5;

} // namespace

InventoryGridController::InventoryGridController(Engine::GameObject& object)
    : _grid(Ui::Find<Ui::LayoutGroup>(object, "Grid")), _scrollRect(Ui::Find<Ui::ScrollView>(object, "ScrollRect"))
{
    FitToScreen();
}

void InventoryGridController::FitToScreen()
{
    // Six rows of slots a finger wide show at once, on every screen.
    _grid.padding.top = _grid.padding.bottom = EndMargin;
    _grid.spacing = {Spacing, Spacing};
    // Set during construction, as AddViewer copies this size to each new cell.
    _grid.cellSize = CellSize;

    if (Main::Instance().GetDeviceAnalyzer().DeviceWithUnsafeZone()) {
        _scrollRect.GetRect().anchoredPosition = {0, 12.5f};
        _scrollRect.GetRect().sizeDelta = {0, -55};
    }
}

SelectedItemViewer& InventoryGridController::AddViewer(int slotId)
{
    SelectedItemViewer& viewer = *Main::Instance().GetPoolManager().Get<SelectedItemViewer>();
    Engine::GameObject& object = viewer.GetGameObject();
    object.SetName("SelectedItemViewer(Clone)");
    object.SetParent(&_grid.GetGameObject());
    // A pooled cell may still carry the scale and size of its former use.
    object.SetLocalScale({1, 1});
    Ui::RectTransform::Of(object).sizeDelta = _grid.cellSize;
    viewer.SetSlotId(slotId);

    using Pointer = const Ui::PointerEvent&;
    viewer.Selected.Subscribe(*this, [this](SelectedItemViewer& cell, bool on) { Selected.Raise(cell, on); });
    // The cell receives the drag in place of the scroll view, so it is handed on; otherwise a
    // swipe that starts on a cell would not scroll.
    viewer.DragStarted.Subscribe(*this, [this](SelectedItemViewer&, Pointer event) { _scrollRect.OnBeginDrag(event); });
    viewer.Draged.Subscribe(*this, [this](SelectedItemViewer&, Pointer event) { _scrollRect.OnDrag(event); });
    viewer.DragFinished.Subscribe(*this, [this](SelectedItemViewer&, Pointer event) { _scrollRect.OnEndDrag(event); });
    _itemViewers.push_back(&viewer);
    return viewer;
}

// The cell goes to the pool last, because from then on it may be handed out again. This shortens
// the list behind ItemsViewers, so do not call it while looping over that span.
void InventoryGridController::RemoveViewer(SelectedItemViewer& viewer)
{
    viewer.Dispose();
    std::erase(_itemViewers, &viewer);
    Main::Instance().GetPoolManager().Put(viewer);
}

void InventoryGridController::EnableScroll(bool enable)
{
    Utils::SkipFrames(*this, 1, [this, enable] { _scrollRect.SetEnabled(enable); });
}

void InventoryGridController::ScrollToTop()
{
    // Stopped first, or movement left from a swipe would carry the grid away from the top again.
    _scrollRect.StopMovement();
    _grid.GetRect().anchoredPosition = {0, 0};
}

} // namespace Quorvale
