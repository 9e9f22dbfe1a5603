#pragma once

#include "catalogue/ids/CraftingStation.h"
#include "ui/inventory/BaseBackpackViewer.h"

namespace Quorvale {

struct Recipe;

struct ListedRecipe {
    const Recipe* recipe;
    int count; // how many times the backpack can pay for it
};

// The results of a list of recipes. A cell's slot id is its recipe's id.
class CraftViewer final : public BaseBackpackViewer {
public:
    CraftViewer(Engine::GameObject& object, InventoryGridController& grid);

    using BaseBackpackViewer::Show;
    void Show(std::span<const ListedRecipe> recipes, std::span<const CraftingStation> stations);
    // As if its cell were tapped.
    void SelectRecipe(const Recipe& recipe);

private:
    using BaseBackpackViewer::AddItem;
    using BaseBackpackViewer::GetViewer;
    SelectedItemViewer& AddItem(const Recipe& recipe);
    SelectedItemViewer* GetViewer(const Recipe& recipe) const;

    void RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected) override;
    void OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event) override;
    void OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event) override;

    bool _isDragged = false;
};

} // namespace Quorvale
