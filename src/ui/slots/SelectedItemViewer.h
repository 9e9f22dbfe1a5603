#pragma once

#include "catalogue/ItemPtr.h"
#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"
#include "ui/slots/SlotType.h"

namespace Quorvale {

class MyToggle;

// The cell that shows one stack wherever items are listed, on the layout piece Slot. It reports taps and drags and
// leaves their meaning to its owner. Going back to the pool takes it out of its toggle group and ends all subscriptions
// to it.
class SelectedItemViewer : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 60, .maxCapacity = 200};
    static SelectedItemViewer* CreatePooled();

    explicit SelectedItemViewer(Engine::GameObject& object);

    Engine::Event<SelectedItemViewer&> StackCountChanged;
    Engine::Event<SelectedItemViewer&, bool> Selected;
    // Never raised in a tutorial world.
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> DragStarted;
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> Draged;
    Engine::Event<SelectedItemViewer&, const Ui::PointerEvent&> DragFinished;

    // Shows the item, or a clone of it, and follows its count. Null leaves the cell empty.
    void Init(ItemPtr item, bool clone);
    virtual void ClearViewer();
    virtual void RaiseItemSelected(bool selected) { Selected.Raise(*this, selected); }

    const ItemPtr& GetItem() const { return _item; }
    // Without touching what is shown.
    void SetItem(ItemPtr item) { _item = std::move(item); }
    int SlotId() const { return _slotId; }
    void SetSlotId(int slotId) { _slotId = slotId; }
    MyToggle& Toggle() const { return _toggle; }
    Ui::Text& CountText() const { return _countText; }

    void SetCount(int count, bool showOne);
    void ShowCount(bool show);
    void SetIconAlpha(float alpha);
    // A slot that is not enabled is crossed out, but can still be tapped.
    bool SlotEnabled() const { return _slotEnabled; }
    void SetToggleState(bool enable);
    void SetBackground(SlotType slotType);
    void DisableBackground();
    void EnableFrame(bool enabled);

    // Lifts the icon above everything and selects the cell; an empty cell ignores it.
    void StartDrag();
    void ProcessDrag(const Ui::PointerEvent& event);
    void FinishDrag();

    void Dispose() override;
    void OnGetFromPool() override;
    void OnPutToPool() override;

private:
    Ui::Image& _icon;
    Ui::Text& _countText;
    MyToggle& _toggle;
    Ui::Image& _background;
    Ui::Image& _frame;
    Engine::GameObject* _xMark;
    ItemPtr _item;
    bool _slotEnabled = true;
    int _slotId = -1;
    bool _showCount = true;
    Vector2 _startDragPos;
    bool _isDraged = false;
    Engine::Connections _toggleEvents; // these outlast the cell's lives in the pool
    Engine::Connection _onStackCountChanged;
};

} // namespace Quorvale
