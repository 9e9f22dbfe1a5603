/*
 * Fills a panel with one recipe: its result, a cell for each input and the station it needs. Show
 * may be called again for the same recipe, which keeps the cells and renews what they say.
 * Selecting an ingredient or the station puts its description in the name text. Hide forgets the
 * recipe and empties the panel, so a null recipe also tells the owner that it is closed.
 */
#include "ui/inventory/IngredientsViewer.h"

#include "catalogue/ItemSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/crafting/CraftManager.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr Color LackingColor{1, 0.33f, 0.3f, 1};

} // namespace

IngredientsViewer::IngredientsViewer(Engine::GameObject& object)
    : BaseBackpackViewer(object, Layouts::Attach<InventoryGridController>(object.Child("Ingredients")),
                         {.showCountOnViewers = true, .slotType = SlotType::Craft, .cellPrefix = "Ingredient_"}),
      _resultText(Ui::Find<Ui::Text>(object, "Result")),
      _nameText(Ui::Find<Ui::Text>(object, "Name")),
      _stationRow(object.Child("StationRow")),
      _craftStationViewer(Layouts::Attach<SelectedItemViewer>(object.Child("Station")))
{
    OnClick(Ui::Find<Ui::Button>(object, "CloseRecipeButton"), [this] { Hide(); });
    _craftStationViewer.SetBackground(SlotType::Craft);
    _craftStationViewer.Toggle().SetGroup(&object.RequireComponent<Ui::ToggleGroup>());
    // The station's cell stands outside the ingredient grid, so it needs its own subscription to
    // reach the name text.
    _craftStationViewer.Selected.Subscribe(*this, [this](SelectedItemViewer& viewer, bool selected) {
        if (selected)
            _nameText.SetText(viewer.GetItem()->GetDescription(true, true));
    });
}

// Stations without a case here, such as ByHand, give null, and ShowStation then hides the row.
ConstItemPtr IngredientsViewer::GetCraftStation(CraftingStation station)
{
    switch (station) {
    case CraftingStation::Workbench: return ItemSet::GetItem(ItemId::Workbench);
    case CraftingStation::Furnace: return ItemSet::GetItem(ItemId::Furnace);
    case CraftingStation::Anvil: return ItemSet::GetItem(ItemId::IronAnvil);
    case CraftingStation::Sawmill: return ItemSet::GetItem(ItemId::Sawmill);
    case CraftingStation::Loom: return ItemSet::GetItem(ItemId::Loom);
    case CraftingStation::PlacedBottle: return ItemSet::GetItem(ItemId::Bottle);
    default: return nullptr;
    }
}

void IngredientsViewer::Show(IPlayer& player, const Recipe& recipe, std::span<const CraftingStation> stations)
{
    // Cells are thrown away only for another recipe or a differing number of inputs; otherwise
    // GetViewer finds them again by item.
    if (_recipe != &recipe || Viewers().size() != recipe.inputItems.size())
        Clear();
    _recipe = &recipe;
    BaseWindow::Show();

    // The result must be in the catalogue, since it is dereferenced unchecked; the list in
    // CraftWindow drops recipes that fail this.
    const std::string result = ItemSet::GetItem(recipe.resultItem.itemId)->GetDescription(true, false);
    // A count of 5 adds " ×5"; a single item gets no suffix.
    _resultText.SetText(recipe.resultItem.count > 1 ? result + " ×" + std::to_string(recipe.resultItem.count) : result);
    for (const RecipeItem& component : recipe.inputItems) {
        // A clone, so that setting the stack count leaves the catalogue's item alone.
        const ItemPtr item = ItemSet::GetItemClone(component.itemId);
        item->SetStackCount(component.count);
        SelectedItemViewer& viewer = AddItem(item);
        // Each input is checked by itself, as a span of one, so that only the lacking ones are
        // marked.
        if (!CraftManager::AllResourcesAvailable(player, {&component, 1})) {
            viewer.SetIconAlpha(FadedAlpha);
            viewer.CountText().color = LackingColor;
        }
    }
    ShowStation(recipe.craftingStation, std::ranges::count(stations, recipe.craftingStation) > 0);

    GridController().GetGameObject().SetActive(true);
    // The first ingredient starts out selected, so a recipe must have at least one input.
    Viewers().front()->Toggle().SetIsOn(true);
    Viewers().front()->RaiseItemSelected(true);
}

void IngredientsViewer::ShowStation(CraftingStation station, bool inReach)
{
    const ConstItemPtr item = GetCraftStation(station);
    _stationRow.SetActive(item != nullptr);
    // Runs for null too, so that the hidden cell does not keep the former station.
    _craftStationViewer.Init(item ? item->Clone() : nullptr, false);
    _craftStationViewer.SetIconAlpha(inReach ? 1 : FadedAlpha);
    _stationRow.Child("InReach").SetActive(inReach);
    _stationRow.Child("OutOfReach").SetActive(!inReach);
}

void IngredientsViewer::Hide()
{
    // Cleared first, so that whoever hears of the closing already gets null from GetRecipe.
    _recipe = nullptr;
    BaseBackpackViewer::Hide();
    Clear();
}

void IngredientsViewer::Clear()
{
    RemoveViewers();
    // Emptied last, so that a report from a cell being removed cannot leave its text behind.
    _nameText.SetText({});
}

// Prefers the cell that already holds the item, which lets a repeated Show refill it in place. The
// item must not be null.
SelectedItemViewer* IngredientsViewer::GetViewer(const ItemPtr& item) const
{
    const auto found = std::ranges::find_if(Viewers(), [&](const SelectedItemViewer* viewer) {
        return viewer->GetItem() && viewer->GetItem()->IsSameItem(*item);
    });
    return found != Viewers().end() ? *found : FirstEmptyViewer();
}

// Reads the cell's item unchecked, so the cell must hold one.
void IngredientsViewer::RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected)
{
    BaseBackpackViewer::RaiseOnSelectedEvent(viewer, selected);
    _nameText.SetText(viewer.GetItem()->GetDescription(true, true));
}

} // namespace Quorvale
