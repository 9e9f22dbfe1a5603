#pragma once

#include "catalogue/ItemPtr.h"
#include "ui/framework/BaseWindow.h"
#include "ui/slots/SlotType.h"

#include <span>
#include <string_view>

namespace Quorvale {

class InventoryGridController;
class SelectedItemViewer;

// Fills a grid from a list of items and passes on the taps and drags of its cells, one of which is on at a time.
class BaseBackpackViewer : public BaseWindow {
public:
    struct Settings {
        bool pregenerateViewers = false; // a fixed number of cells, which stay when they are emptied
        bool showCountOnViewers = false;
        int viewersCount = 16;
        SlotType slotType = SlotType::Default;
        bool needToCloneItem = false;
        std::string_view cellPrefix; // a filled cell is named by this and its item
    };

    Engine::Event<SelectedItemViewer&, bool> ItemSelected;
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> DragStarted;
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> Draged;
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> DragFinished;

    InventoryGridController& GridController() const { return _gridController; }
    bool EnableScroll() const;
    // Also goes back to the top.
    void SetEnableScroll(bool enable);

    using BaseWindow::Show;
    void Show(std::span<const ItemPtr> items);
    // Every cell goes back to the pool.
    void Hide() override;

protected:
    static constexpr float FadedAlpha = 0.5f; // of what cannot be had

    BaseBackpackViewer(Engine::GameObject& object, InventoryGridController& grid, const Settings& settings);

    std::span<SelectedItemViewer* const> Viewers() const;
    SelectedItemViewer* FirstEmptyViewer() const;
    SelectedItemViewer& AddViewer(int slotId);
    void ClearViewers();
    void RemoveViewers();
    void Fill(SelectedItemViewer& viewer, const ItemPtr& item) const;

    virtual SelectedItemViewer& AddItem(const ItemPtr& item);
    virtual SelectedItemViewer* GetViewer(const ItemPtr& item) const;
    void RemoveItem(const Item& item);

    virtual void RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected);
    virtual void OnDragStarted(SelectedItemViewer& viewer, const Ui::PointerEvent& event);
    virtual void OnDraged(SelectedItemViewer& viewer, const Ui::PointerEvent& event);
    virtual void OnDragFinished(SelectedItemViewer& viewer, const Ui::PointerEvent& event);

private:
    void GenerateViewers();
    void Vacate(SelectedItemViewer& viewer);

    InventoryGridController& _gridController;
    Ui::ToggleGroup& _toggleGroup;
    Settings _settings;
};

} // namespace Quorvale
