/*
 * Lists the recipes of one category, shows what the picked one takes and crafts it on request.
 * Opening the tab or switching a category toggle leads to Reload, which drops the selection and
 * rebuilds the list; a tapped cell reaches OnItemSelected, which drives the ingredients panel and
 * the craft button. A click only asks the craft manager; its OnCraft event brings the outcome
 * back, and a success launches a flying icon and refreshes the counts. Show(IPlayer&) has to come
 * first, because loading recipes dereferences _player.
 */
#include "ui/inventory/CraftWindow.h"

#include "catalogue/ItemSet.h"
#include "catalogue/TileSettings.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/ui/Canvas.h"
#include "items/crafting/CraftManager.h"
#include "player/IPlayer.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/MyButton.h"
#include "ui/inventory/IngredientsViewer.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>

namespace Quorvale {

namespace {

// Cells to each side of the player's own, so the scan covers 7 by 5, or 35 tiles.
constexpr Vector2i StationReach{3, 2};
constexpr float FlyingSpeed = 1700; // canvas units a second
constexpr int FlyingOrder = 10;

constexpr std::pair<std::string_view, ItemCategory> Categories[] = {
    {"FurnitureToggle", ItemCategory::Furniture}, {"TollsToggle", ItemCategory::Tool},
    {"ArmorToggle", ItemCategory::Equipment},     {"PotionsToggle", ItemCategory::Potions},
    {"MiscToggle", ItemCategory::Misc},
};

// ByHand is in the result from the start, so recipes without a station are in reach wherever the
// player stands.
std::vector<CraftingStation> StationsAround(Vector2i cell)
{
    using enum CraftingStation;
    IWorld& world = Main::Instance().GetWorld();
    std::vector stations{ByHand};
    if (world.GetWorldData().isTutorial)
        stations.insert(stations.end(), {Workbench, Furnace});

    for (int x = -StationReach.x; x <= StationReach.x; ++x) {
        for (int y = -StationReach.y; y <= StationReach.y; ++y) {
            const CraftingStation station =
                world.GetTileData(cell + Vector2i(x, y)).GetTileSettings().GetCraftingStation();
            // The count keeps a station from being listed twice: three workbenches in range add
            // one entry.
            if (station != None && std::ranges::count(stations, station) == 0)
                stations.push_back(station);
        }
    }
    if (std::ranges::count(stations, AlchemyTable) > 0)
        std::erase(stations, PlacedBottle);
    return stations;
}

// Pairs with the Raise in LaunchResult. The canvas is lowered before the pool takes the cell, so
// that its next user does not get it still raised.
void PutAway(SelectedItemViewer& result)
{
    Ui::Canvas::Lower(result.GetGameObject());
    result.Dispose();
    Main::Instance().GetPoolManager().Put(result);
}

} // namespace

CraftWindow::CraftWindow(Engine::GameObject& object, InventoryGridController& grid, Ui::RectTransform& backpackTab)
    : _craftViewer(Layouts::Attach<CraftViewer>(object.Child("Viewer"), grid)),
      _ingredientsViewer(Layouts::Attach<IngredientsViewer>(object.Child("CraftingIngredientsWindow"))),
      _furnitureToggle(Ui::Find<Ui::Toggle>(object, "FurnitureToggle")),
      _craftButton(Ui::Find<MyButton>(object, "CraftButton")),
      _backpackRectTransform(backpackTab)
{
    for (const auto& [name, category] : Categories) {
        Ui::Find<Ui::Toggle>(object, name).ValueChanged.Subscribe(*this, [this, chosen = category](bool isOn) {
            // The toggle that goes off reports too; reacting only to the one that goes on gives
            // one reload for a switch.
            if (!isOn)
                return;
            SetItemCategory(chosen);
            Reload();
        });
    }
    OnClick(_craftButton, [this] { OnCraftClicked(); });
    _craftButton.ButtonPressed.Subscribe(*this, [this] { OnCraftClicked(); });
    _craftViewer.ItemSelected.Subscribe(*this, std::bind_front(&CraftWindow::OnItemSelected, this));
    _ingredientsViewer.OnClose.Subscribe(*this, [this] { ForgetSelection(); });
    // A craft that ends while the tab is closed needs no handling here, as the next Show counts
    // everything again.
    Main::Instance().GetCraftManager().OnCraft.Subscribe(*this, [this](const Recipe& recipe, bool success) {
        if (success && IsOpen())
            OnCrafted(recipe);
    });
}

// The stations are read once, from where the player stands now, and serve until the next Show.
// Both they and _player are set before the toggle is touched, because its handler may run Reload
// at once.
void CraftWindow::Show(IPlayer& player)
{
    BaseWindow::Show();
    _player = &player;
    _craftingStations = StationsAround(player.CurrentPosWorld());
    _furnitureToggle.SetIsOn(true);
    // Set explicitly, since a toggle that was already on may report no change.
    SetItemCategory(ItemCategory::Furniture);
    Reload();
}

void CraftWindow::Hide()
{
    ForgetSelection();
    _craftViewer.Hide();
    _ingredientsViewer.Hide();
    // Results still in flight go straight back to the pool. The list is emptied first, and a
    // handle whose cell is gone is skipped.
    for (const auto& result : std::exchange(_craftResults, {})) {
        if (result)
            PutAway(*result);
    }
    BaseWindow::Hide();
}

// Only records the category and tells the listeners; the list on screen stays as it is until
// Reload.
void CraftWindow::SetItemCategory(ItemCategory category)
{
    _itemCategory = category;
    CraftTabChanged.Raise(category);
}

void CraftWindow::Reload()
{
    ForgetSelection();
    LoadRecipes();
    _craftViewer.Show(_recipes, _craftingStations);
    _craftViewer.GridController().ScrollToTop();
    _ingredientsViewer.Hide();
}

// Recipes that rank alike keep the places they had, so that the list stays still while the player crafts.
void CraftWindow::LoadRecipes()
{
    // Known recipes get their new count in place and others are appended. They are matched by
    // address, so the manager's recipes must not move while this list points at them.
    for (const Recipe& recipe : Main::Instance().GetCraftManager().GetRecipes(CraftingStation::All)) {
        const int count = CraftManager::CheckOutputCount(*_player, recipe.inputItems);
        if (const auto listed = std::ranges::find(_recipes, &recipe, &ListedRecipe::recipe); listed != _recipes.end())
            listed->count = count;
        else
            _recipes.push_back({&recipe, count});
    }
    // After a change of category this drops the entries of the former one, along with recipes
    // whose result the catalogue does not know.
    std::erase_if(_recipes, [this](const ListedRecipe& listed) {
        const ConstItemPtr result = ItemSet::GetItem(listed.recipe->resultItem.itemId);
        return !result || result->GetItemCategory() != _itemCategory;
    });
    // Reach outweighs count, because the pair compares its bool first: (true, 0) comes before
    // (false, 5), and (true, 3) before (true, 1).
    std::ranges::stable_sort(_recipes, std::greater{}, [this](const ListedRecipe& listed) {
        return std::pair(StationInReach(*listed.recipe), listed.count);
    });
}

bool CraftWindow::StationInReach(const Recipe& recipe) const
{
    return std::ranges::count(_craftingStations, recipe.craftingStation) > 0;
}

// The slot id leads back to the recipe. An off report or an empty cell leaves no recipe, which
// closes the panel and disables the button.
void CraftWindow::OnItemSelected(SelectedItemViewer& viewer, bool selected)
{
    if (selected)
        _selectedViewer = &viewer;
    // Any other cell that reports has taken the mark from the selected one.
    _selectedRecipe =
        selected && viewer.GetItem() ? Main::Instance().GetCraftManager().GetRecipe(viewer.SlotId()) : nullptr;

    if (_selectedRecipe)
        _ingredientsViewer.Show(*_player, *_selectedRecipe, _craftingStations);
    else
        _ingredientsViewer.Hide();
    UpdateCraftButton();
}

// The pointer is cleared before the toggle is switched off, because that can report back into
// OnItemSelected and from there return here; the second pass then finds nothing to do.
void CraftWindow::ForgetSelection()
{
    if (SelectedItemViewer* viewer = std::exchange(_selectedViewer, nullptr))
        viewer->Toggle().SetIsOn(false);
    _selectedRecipe = nullptr;
    UpdateCraftButton();
}

// The recipe is tested first, so _player is not touched while nothing is selected, not even before
// the first Show.
void CraftWindow::UpdateCraftButton()
{
    _craftButton.SetInteractable(_selectedRecipe && StationInReach(*_selectedRecipe) &&
                                 CraftManager::AllResourcesAvailable(*_player, _selectedRecipe->inputItems));
}

// Nothing is refreshed here; that waits for OnCraft.
void CraftWindow::OnCraftClicked()
{
    if (_selectedRecipe && StationInReach(*_selectedRecipe))
        Main::Instance().GetCraftManager().Craft(*_player, *_selectedRecipe, Main::Instance());
}

void CraftWindow::OnCrafted(const Recipe& recipe)
{
    LaunchResult(recipe);
    LoadRecipes();
    _craftViewer.Show(_recipes, _craftingStations);
    // Refilling the list can disturb the selection, so the recipe to pick again is taken from the
    // panel. Selecting it brings the panel and the button up to date with what the craft used up.
    if (const Recipe* shown = _ingredientsViewer.GetRecipe())
        _craftViewer.SelectRecipe(*shown);
}

// Starts a cell holding its own clone of the result at the centre of the craft button; Update
// moves it from there.
void CraftWindow::LaunchResult(const Recipe& recipe)
{
    SelectedItemViewer& result = *Main::Instance().GetPoolManager().Get<SelectedItemViewer>();
    Engine::GameObject& object = result.GetGameObject();
    object.SetName("CraftResult");
    object.SetParent(&GetGameObject());
    Ui::RectTransform::Of(object).SetScreenPosition(_craftButton.GetRect().ScreenRect().Center());
    Ui::Canvas::Raise(object, FlyingOrder, false);
    result.Init(ItemSet::GetItemClone(recipe.resultItem.itemId, recipe.resultItem.count), false);
    result.DisableBackground();
    _craftResults.push_back(&result);
}

void CraftWindow::Update()
{
    const Vector2 target = _backpackRectTransform.ScreenRect().Center();
    // Screen pixels for this frame: at 0.02 s and 2 pixels a unit, 1700 * 0.02 * 2 = 68.
    const float step = FlyingSpeed * Engine::Time::Delta() * _backpackRectTransform.RootCanvas()->PixelsPerUnit();
    std::erase_if(_craftResults, [&](const auto& result) {
        if (!result)
            return true;
        auto& rect = Ui::RectTransform::Of(result->GetGameObject());
        const Vector2 way = target - rect.ScreenPosition();
        // With a step of 68, a result 50 pixels away has arrived. This prevents overshooting, and
        // keeps a zero-length way from being normalized below.
        const bool arrived = glm::length(way) <= step;
        if (arrived)
            PutAway(*result);
        else
            rect.SetScreenPosition(rect.ScreenPosition() + glm::normalize(way) * step);
        return arrived;
    });
}

} // namespace Quorvale
