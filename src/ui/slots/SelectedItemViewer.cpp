/*
 * Shows one item stack in a pooled cell and passes the toggle's taps and drags on to the owner.
 * Init puts an item in and follows its count until ClearViewer disconnects it. A drag runs from
 * StartDrag through ProcessDrag to FinishDrag, which the owner calls; the cell only reports the
 * pointer and does not move the icon by itself. Wiring to the toggle is made once, while outside
 * subscriptions end with each return to the pool.
 */
#include "ui/slots/SelectedItemViewer.h"

#include "catalogue/Item.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/assets/ResourceManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/Layouts.h"
#include "ui/slots/MyToggle.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

namespace {

constexpr int DraggedIconOrder = 5;

struct SlotData {
    SlotType slotType;
    Color32 color;
};

constexpr SlotData SlotDatas[] = {
    {SlotType::Default, {238, 220, 178}},   {SlotType::Hotbar, {246, 230, 188}},
    {SlotType::Backpack, {228, 204, 160}},  {SlotType::Craft, {208, 222, 168}},
    {SlotType::Chest, {216, 178, 132}},     {SlotType::Shop, {244, 214, 140}},
    {SlotType::Equipment, {196, 208, 222}}, {SlotType::HotbarInBackpack, {250, 236, 198}},
};

} // namespace

SelectedItemViewer* SelectedItemViewer::CreatePooled()
{
    return &Layouts::Make<SelectedItemViewer>("Slot");
}

SelectedItemViewer::SelectedItemViewer(Engine::GameObject& object)
    : _icon(Ui::Find<Ui::Image>(object, "Icon")),
      _countText(Ui::Find<Ui::Text>(object, "Count")),
      _toggle(Ui::Find<MyToggle>(object, "Toggle")),
      _background(Ui::Find<Ui::Image>(object, "Background")),
      _frame(Ui::Find<Ui::Image>(object, "Frame")),
      _xMark(object.FindChild("Disabled")),
      _startDragPos(_icon.GetRect().anchoredPosition)
{
    SetBackground(SlotType::Default);
    _toggleEvents += _toggle.ToggleClicked.Subscribe([this] { RaiseItemSelected(_toggle.IsOn()); });
    // The three drag events differ only in their target, so one loop wires them.
    for (const auto& [source, event] : {std::pair{&_toggle.DragStarted, &DragStarted},
                                        {&_toggle.Draged, &Draged},
                                        {&_toggle.DragFinished, &DragFinished}}) {
        // The target is captured by value, as the pair it comes from is gone after the loop. The
        // tutorial check runs at each event, since a pooled cell can serve more than one world.
        _toggleEvents += source->Subscribe([this, passedOn = event](const Ui::PointerEvent& pointer) {
            if (!Main::Instance().GetWorld().GetWorldData().isTutorial)
                passedOn->Raise(*this, pointer);
        });
    }
}

void SelectedItemViewer::Init(ItemPtr item, bool clone)
{
    // Ends any drag and the subscription to the former item before the new one is taken.
    ClearViewer();
    if (!item)
        return;
    // With a clone, the cell follows the clone's count, not that of the item passed in.
    _item = clone ? item->Clone() : std::move(item);
    _icon.SetSprite(Main::Instance().GetResourceManager().GetItemIcon(_item->GetItemId()));
    _icon.SetEnabled(_icon.GetSprite() != nullptr);
    _icon.GetRect().anchoredPosition = _startDragPos;
    SetCount(_item->StackCount(), false);
    // The text is updated before the event is raised, so subscribers find the cell up to date.
    _onStackCountChanged = _item->StackCountChanged.Subscribe([this](Item& changed) {
        SetCount(changed.StackCount(), false);
        StackCountChanged.Raise(*this);
    });
}

void SelectedItemViewer::ClearViewer()
{
    _icon.SetEnabled(false);
    // Back to the default colour, so an alpha from SetIconAlpha does not carry over to the next
    // item.
    _icon.color = {};
    _countText.SetText({});
    _countText.color = {};
    _onStackCountChanged.Disconnect();
    _item.reset();
    FinishDrag();
}

void SelectedItemViewer::SetCount(int count, bool showOne)
{
    // A single item normally shows no number: 1 appears only with showOne, 2 and more appear
    // either way, 0 never does. ShowCount(false) hides them all.
    const bool shown = _showCount && count >= (showOne ? 1 : 2);
    _countText.SetText(shown ? Utils::ToReadableSIUnit(count) : "");
}

void SelectedItemViewer::ShowCount(bool show)
{
    _showCount = show;
    if (_item)
        SetCount(_item->StackCount(), false);
}

void SelectedItemViewer::SetIconAlpha(float alpha)
{
    _icon.color.a = alpha;
}

void SelectedItemViewer::SetToggleState(bool enable)
{
    _slotEnabled = enable;
    // The mark is optional in the layout, so it may be null.
    if (_xMark)
        _xMark->SetActive(!enable);
}

void SelectedItemViewer::SetBackground(SlotType slotType)
{
    // A type without an entry leaves the colour as it was.
    if (const auto* data = std::ranges::find(SlotDatas, slotType, &SlotData::slotType); data != std::end(SlotDatas))
        _background.color = data->color.ToColor();
}

void SelectedItemViewer::DisableBackground()
{
    _background.SetEnabled(false);
}

void SelectedItemViewer::EnableFrame(bool enabled)
{
    _frame.SetEnabled(enabled);
}

void SelectedItemViewer::StartDrag()
{
    if (!_item)
        return;
    // Raised only at the first call of a drag, to match the single Lower in FinishDrag.
    if (!std::exchange(_isDraged, true))
        Ui::Canvas::Raise(_icon.GetGameObject(), DraggedIconOrder, false);
    // A change made by code does not raise ToggleClicked, so the selection is reported by hand.
    _toggle.SetIsOn(true);
    RaiseItemSelected(_toggle.IsOn());
}

void SelectedItemViewer::ProcessDrag(const Ui::PointerEvent& event)
{
    if (_isDraged)
        _icon.GetRect().SetScreenPosition(event.position);
}

void SelectedItemViewer::FinishDrag()
{
    // Harmless without a drag, which lets ClearViewer call it every time.
    if (!std::exchange(_isDraged, false))
        return;
    Ui::Canvas::Lower(_icon.GetGameObject());
    // Returns the icon to the place it had in the layout when the cell was made.
    _icon.GetRect().anchoredPosition = _startDragPos;
}

void SelectedItemViewer::Dispose()
{
    GetGameObject().SetActive(false);
    EnableFrame(false);
    _toggle.SetIsOn(false);
    ClearViewer();
    _slotId = -1;
    _background.SetEnabled(true);
    _showCount = true;
}

void SelectedItemViewer::OnGetFromPool()
{
    // A newly made cell has not been through ClearViewer, so its icon is hidden here.
    _icon.SetEnabled(false);
}

void SelectedItemViewer::OnPutToPool()
{
    _toggle.SetGroup(nullptr);
    // Only the events offered to owners are cleared; _toggleEvents stays, as the constructor alone
    // sets it up.
    for (Engine::EventBase* event :
         std::initializer_list<Engine::EventBase*>{&StackCountChanged, &Selected, &DragStarted, &Draged, &DragFinished})
        event->Clear();
}

} // namespace Quorvale
