#pragma once

#include "ui/inventory/BaseBackpackViewer.h"

namespace Quorvale {

// A trader's stock. The cells show prices in place of counts.
class ShopViewer final : public BaseBackpackViewer {
public:
    ShopViewer(Engine::GameObject& object, InventoryGridController& grid);

    using BaseBackpackViewer::Show;
    void Show(std::span<const ConstItemPtr> stock);

private:
    SelectedItemViewer& AddItem(const ItemPtr& item) override;
    void RaiseOnSelectedEvent(SelectedItemViewer& viewer, bool selected) override;
};

} // namespace Quorvale
