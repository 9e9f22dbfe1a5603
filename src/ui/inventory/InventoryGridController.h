#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <span>
#include <vector>

namespace Quorvale {

class SelectedItemViewer;

// A scrolling grid of pooled cells. The inventory's tabs share one: the open tab fills it, and empties it on closing.
class InventoryGridController final : public Engine::Behaviour {
public:
    explicit InventoryGridController(Engine::GameObject& object);

    // A tap on any cell, before the cell's owner hears of it.
    Engine::Event<SelectedItemViewer&, bool> Selected;

    // In grid order. Keep a cell across frames by Engine::Handle.
    std::span<SelectedItemViewer* const> ItemsViewers() const { return _itemViewers; }
    SelectedItemViewer& AddViewer(int slotId);
    void RemoveViewer(SelectedItemViewer& viewer);

    Ui::ScrollView& ScrollRect() const { return _scrollRect; }
    // From the next frame on, so that it holds over what a tab sets as it opens.
    void EnableScroll(bool enable);
    void ScrollToTop();

private:
    void FitToScreen();

    Ui::LayoutGroup& _grid;
    Ui::ScrollView& _scrollRect;
    std::vector<SelectedItemViewer*> _itemViewers;
};

} // namespace Quorvale
