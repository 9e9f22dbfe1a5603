#pragma once

#include "catalogue/ids/CraftingStation.h"
#include "ui/inventory/BaseBackpackViewer.h"

namespace Quorvale {

class IPlayer;
struct Recipe;

// The panel that shows what a recipe takes, and where it is made. What is lacking is faded.
class IngredientsViewer final : public BaseBackpackViewer {
public:
    explicit IngredientsViewer(Engine::GameObject& object);

    // The item that stands for a station, or null.
    static ConstItemPtr GetCraftStation(CraftingStation station);

    using BaseBackpackViewer::Show;
    void Show(IPlayer& player, const Recipe& recipe, std::span<const CraftingStation> stations);
    void Hide() override;
    void Clear();

    // Null while the panel is closed.
    const Recipe* GetRecipe() const { return _recipe; }

private:
    SelectedItemViewer* GetViewer(const ItemPtr& item) const override;
    void RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected) override;
    void ShowStation(CraftingStation station, bool inReach);

    Ui::Text& _resultText;
    Ui::Text& _nameText;
    Engine::GameObject& _stationRow;
    SelectedItemViewer& _craftStationViewer;
    const Recipe* _recipe = nullptr;
};

} // namespace Quorvale
