#pragma once

#include "catalogue/ids/ItemEnums.h"
#include "engine/base/Handle.h"
#include "ui/inventory/CraftViewer.h"

#include <vector>

namespace Quorvale {

class IPlayer;
class IngredientsViewer;
class MyButton;

// The crafting tab: the recipes of one category, those that can be made here and now first.
class CraftWindow final : public BaseWindow {
public:
    // What is made flies to `backpackTab`.
    CraftWindow(Engine::GameObject& object, InventoryGridController& grid, Ui::RectTransform& backpackTab);

    // Raised by every SetItemCategory.
    Engine::Event<ItemCategory> CraftTabChanged;

    using BaseWindow::Show;
    void Show(IPlayer& player);
    void Hide() override;

    ItemCategory GetItemCategory() const { return _itemCategory; }
    void SetItemCategory(ItemCategory category);
    IngredientsViewer& IngridientsViewer() const { return _ingredientsViewer; }

private:
    void Update() override;

    void Reload();
    void LoadRecipes();
    void OnItemSelected(SelectedItemViewer& viewer, bool selected);
    void ForgetSelection();
    void UpdateCraftButton();
    void OnCraftClicked();
    void OnCrafted(const Recipe& recipe);
    void LaunchResult(const Recipe& recipe);
    bool StationInReach(const Recipe& recipe) const;

    CraftViewer& _craftViewer;
    IngredientsViewer& _ingredientsViewer;
    Ui::Toggle& _furnitureToggle;
    MyButton& _craftButton;
    Ui::RectTransform& _backpackRectTransform;
    IPlayer* _player = nullptr;
    std::vector<CraftingStation> _craftingStations; // in reach when the tab opened
    std::vector<ListedRecipe> _recipes;
    const Recipe* _selectedRecipe = nullptr;
    ItemCategory _itemCategory = ItemCategory::Furniture;
    SelectedItemViewer* _selectedViewer = nullptr;
    std::vector<Engine::Handle<SelectedItemViewer>> _craftResults; // in flight
};

} // namespace Quorvale
