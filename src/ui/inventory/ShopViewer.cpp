/*
 * Fills a grid of cells with clones of the stock and reuses the count label of each cell for the
 * price.
 */
#include "ui/inventory/ShopViewer.h"

#include "catalogue/Item.h"
#include "core/Constants.h"
#include "engine/ui/Text.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/slots/SelectedItemViewer.h"

namespace Quorvale {

namespace {

constexpr Color PriceColor{1, 0.95f, 0.6f, 1};

} // namespace

ShopViewer::ShopViewer(Engine::GameObject& object, InventoryGridController& grid)
    : BaseBackpackViewer(object, grid,
                         {.pregenerateViewers = true,
                          .showCountOnViewers = true,
                          .viewersCount = Constants::ShopSize,
                          .slotType = SlotType::Shop,
                          .needToCloneItem = true,
                          .cellPrefix = "ShopItem_"})
{
}

void ShopViewer::Show(std::span<const ConstItemPtr> stock)
{
    // The empty span of ItemPtr selects the base class's overload, so the grid is shown without
    // items before the loop adds them.
    Show(std::span<const ItemPtr>());
    for (const ConstItemPtr& item : stock)
        AddItem(item->Clone());
}

SelectedItemViewer& ShopViewer::AddItem(const ItemPtr& item)
{
    // The base fills the cell first; the price and its colour then replace what it put in the
    // count label.
    SelectedItemViewer& viewer = BaseBackpackViewer::AddItem(item);
    viewer.SetCount(item->BuyPrice(), false);
    viewer.CountText().color = PriceColor;
    return viewer;
}

void ShopViewer::RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected)
{
    // The base handles the selection before the description appears.
    BaseBackpackViewer::RaiseOnSelectedEvent(viewer, selected);
    ItemAlerts::Describe(viewer, selected);
}

} // namespace Quorvale
