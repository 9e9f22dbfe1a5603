/*
 * Lists recipes as cells that show a copy of each result. Show empties the grid, gives each recipe
 * a cell and fades those that cannot be made now. A filled cell's slot id holds the recipe's id
 * rather than its position, and GetViewer searches by it. A flag set when a drag starts turns the
 * click that may follow it into a deselection.
 */
#include "ui/inventory/CraftViewer.h"

#include "catalogue/ItemSet.h"
#include "core/Constants.h"
#include "items/crafting/Recipe.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

CraftViewer::CraftViewer(Engine::GameObject& object, InventoryGridController& grid)
    : BaseBackpackViewer(object, grid,
                         {.pregenerateViewers = true,
                          .showCountOnViewers = true,
                          .viewersCount = Constants::CraftSize,
                          .slotType = SlotType::Craft,
                          .needToCloneItem = true,
                          .cellPrefix = "CraftItem_"})
{
}

void CraftViewer::Show(std::span<const ListedRecipe> recipes, std::span<const CraftingStation> stations)
{
    Show(std::span<const ItemPtr>());
    for (const auto& [recipe, count] : recipes) {
        SelectedItemViewer& viewer = AddItem(*recipe);
        viewer.SetCount(count, true);
        // Both conditions must hold: a count of 3 still gives a faded icon when the recipe's
        // station is not among those passed in.
        const bool canBeMade = count > 0 && std::ranges::count(stations, recipe->craftingStation) > 0;
        viewer.SetIconAlpha(canBeMade ? 1 : FadedAlpha);
    }
}

SelectedItemViewer& CraftViewer::AddItem(const Recipe& recipe)
{
    SelectedItemViewer* found = GetViewer(recipe);
    SelectedItemViewer& viewer = found ? *found : AddViewer(recipe.id);
    Fill(viewer, ItemSet::GetItemClone(recipe.resultItem.itemId, recipe.resultItem.count));
    // Replaces the position as the cell's id: recipe 70 placed in the first cell gives that cell
    // id 70.
    viewer.SetSlotId(recipe.id);
    return viewer;
}

SelectedItemViewer* CraftViewer::GetViewer(const Recipe& recipe) const
{
    const auto found = std::ranges::find_if(Viewers(), [&](const SelectedItemViewer* viewer) {
        // An empty cell may bear the same number, by position or from an earlier listing, so only
        // filled ones count.
        return viewer->GetItem() && viewer->SlotId() == recipe.id;
    });
    return found != Viewers().end() ? *found : FirstEmptyViewer();
}

void CraftViewer::SelectRecipe(const Recipe& recipe)
{
    if (SelectedItemViewer* viewer = GetViewer(recipe)) {
        viewer->Toggle().SetIsOn(true);
        viewer->RaiseItemSelected(true);
    }
}

// The cell travels with the finger that scrolls the list, and so gets a click at the end.
void CraftViewer::RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected)
{
    // Reading the flag also clears it, so one drag cancels one click at most.
    if (std::exchange(_isDragged, false)) {
        selected = false;
        viewer.Toggle().SetIsOn(false);
    }
    BaseBackpackViewer::RaiseOnSelectedEvent(viewer, selected);
    ItemAlerts::Describe(viewer, selected);
}

void CraftViewer::OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    _isDragged = true;
    BaseBackpackViewer::OnDragStarted(viewer, event);
}

// A drag that ends on another cell brings no click, and must not swallow the next tap.
void CraftViewer::OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event)
{
    _isDragged = std::ranges::count(event.hovered, &viewer.GetGameObject()) > 0;
    BaseBackpackViewer::OnDragFinished(viewer, event);
}

} // namespace Quorvale
