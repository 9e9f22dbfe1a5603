#pragma once

#include "engine/base/Handle.h"
#include "ui/inventory/BaseBackpackViewer.h"

namespace Quorvale {

class IBackpack;

// The slots of a container. The cells show the container's own items, and their icons can be dragged.
class BackpackViewer : public BaseBackpackViewer {
public:
    BackpackViewer(Engine::GameObject& object, InventoryGridController& grid);

    using BaseBackpackViewer::Show;
    void Show(IBackpack& backpack);
    void Hide() override;

    // The cell of this grid that the pointer is over, or null.
    SelectedItemViewer* ViewerUnder(const Ui::PointerEvent& event) const;

protected:
    BackpackViewer(Engine::GameObject& object, InventoryGridController& grid, SlotType slotType,
                   std::string_view cellPrefix);

private:
    virtual void ShowHotbarSlots();
    void RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected) override;
    void OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event) override;
    void OnDraged(SelectedItemViewer& viewer, const Ui::PointerEvent& event) override;
    void OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event) override;

    Engine::Connections _backpackEvents;
    Engine::Handle<SelectedItemViewer> _hoveredSelectedItemViewer;
};

class ChestViewer final : public BackpackViewer {
public:
    ChestViewer(Engine::GameObject& object, InventoryGridController& grid)
        : BackpackViewer(object, grid, SlotType::Chest, "ChestItem_")
    {
    }

private:
    void ShowHotbarSlots() override {}
};

} // namespace Quorvale
