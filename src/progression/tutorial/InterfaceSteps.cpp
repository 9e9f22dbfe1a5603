/*
 * Leads the player through the interface by pointing at one control at a time and waiting for the
 * matching game event. Steps that need an item share GridStep::AskToChoose, which waits until that
 * item is selected in the inventory grid. Longer tasks are chained with RunSubStep: TakeInHandStep
 * may run MoveItemToHotbarStep, which itself runs an OpenWindowStep before and after the swap.
 * Flags such as _asking and _swapped keep a repeated event from starting the same stage twice.
 */
#include "progression/tutorial/InterfaceSteps.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "items/IBackpack.h"
#include "items/crafting/CraftManager.h"
#include "player/IArmor.h"
#include "player/IPlayerClient.h"
#include "progression/tutorial/TutorialController.h"
#include "progression/tutorial/TutorialWords.h"
#include "ui/GameUI.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/hud/PlayerHud.h"
#include "ui/inventory/BackpackWindow.h"
#include "ui/inventory/CraftWindow.h"
#include "ui/inventory/IngredientsViewer.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/inventory/InventoryGroupWindow.h"
#include "ui/slots/SelectedItemViewer.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr std::size_t SlotToSwapInto = 2; // the first after the pickaxe and the sword

InventoryGridController& Grid()
{
    return GameUI::Instance()->InventoryWindow().GridController();
}

HotbarViewer& HotbarOf(const IPlayerClient& player)
{
    return player.GetPlayerHud()->GetHotbarViewer();
}

// A null item matches nothing, so callers can pass what an event or a slot gives them without a
// check.
bool Is(const ItemPtr& item, ItemId itemId)
{
    return item && item->GetItemId() == itemId;
}

UITargetData Beside(const SelectedItemViewer& cell, Pivot side)
{
    return {Ui::RectTransform::Of(cell.GetGameObject()), side};
}

} // namespace

TapOnDescriptionStep::TapOnDescriptionStep(TutorialController& controller, UIText text)
    : TutorialStepBase(controller, TutorialUITarget::DescriptionButton, text)
{
}

void TapOnDescriptionStep::Start()
{
    // Switched on before the base class starts and off again before it completes, so the button
    // state follows the life of this step.
    _controller.SetDecriptionButtonState(true);
    TutorialStepBase::Start();
}

void TapOnDescriptionStep::SetupArrow()
{
    ShowGesture(HandAnimationType::Click);
    TutorialStepBase::SetupArrow();
}

void TapOnDescriptionStep::RaiseComplete()
{
    _controller.SetDecriptionButtonState(false);
    TutorialStepBase::RaiseComplete();
}

OpenWindowStep::OpenWindowStep(TutorialController& controller, TutorialUITarget target, UIText text,
                               std::type_index window, bool isOpen)
    : TutorialStepBase(controller, target, text), _conditionWindow(window), _isOpen(isOpen)
{
}

void OpenWindowStep::Start()
{
    TutorialStepBase::Start();
    const auto onWindow = [this](BaseWindow& window, bool isOpen) {
        // Compares the window's actual class, so a class derived from the awaited one does not
        // match. With _isOpen false, the same step waits for the window to close.
        if (_conditionWindow == typeid(window) && isOpen == _isOpen)
            RaiseComplete();
    };
    // Windows and sub-windows are announced by separate events, and one handler serves both.
    GameUI::Instance()->WindowOpened.Subscribe(_running, onWindow);
    GameUI::Instance()->SubWindowOpened.Subscribe(_running, onWindow);
}

SelectCraftTabStep::SelectCraftTabStep(TutorialController& controller, TutorialUITarget target, UIText text,
                                       ItemCategory category)
    : TutorialStepBase(controller, target, text), _crafTab(category)
{
}

void SelectCraftTabStep::Start()
{
    TutorialStepBase::Start();
    const CraftWindow& crafting = GameUI::Instance()->InventoryWindow().GetCraftWindow();
    crafting.CraftTabChanged.Subscribe(_running, [this](ItemCategory tab) {
        // Choosing another tab leaves the step waiting.
        if (tab == _crafTab)
            RaiseComplete();
    });
}

GridStep::GridStep(TutorialController& controller, TutorialUITarget target, UIText text, ItemId itemId)
    : TutorialStepBase(controller, target, text), _itemId(itemId)
{
}

// Calls `then` once, at the first selection of the wanted item. The selection is listened for at
// once, while the hint follows a frame later.
void GridStep::AskToChoose(UIText hint, std::function<void()> then)
{
    _asking = true;
    Grid().Selected.Subscribe(_running, [this, then = std::move(then)](SelectedItemViewer& cell, bool selected) {
        // The exchange stands last, so that selecting a different item does not use up the
        // request.
        if (selected && Is(cell.GetItem(), _itemId) && std::exchange(_asking, false))
            then();
    });
    Utils::SkipFrames(_running, 1, [this, hint] {
        const auto cells = Grid().ItemsViewers();
        const auto cell =
            std::ranges::find_if(cells, [this](const auto* each) { return Is(each->GetItem(), _itemId); });
        // The player may have chosen during the skipped frame, and then the hint would be out of
        // date. If the grid does not show the item, no hint appears, but a later selection still
        // counts.
        if (!_asking || cell == cells.end())
            return;
        ShowHint(TutorialWords::Naming(hint, _itemId));
        PointAt(Beside(**cell, Pivot::Bottom));
    });
}

CraftStep::CraftStep(TutorialController& controller, UIText text, ItemId itemId, int count)
    : GridStep(controller, TutorialUITarget::CraftButton, text, itemId), _remaining(count)
{
}

void CraftStep::Start()
{
    // The base Start, which brings in the craft button, waits for the choice. It is named in full
    // because a plain Start() would run this override again.
    AskToChoose(UIText::TapHere, [this] { TutorialStepBase::Start(); });
    const CraftManager& crafts = _controller.GetMainInstance().GetCraftManager();
    crafts.OnCraft.Subscribe(_running, [this](const Recipe& recipe, bool success) {
        // Once the goal is reached, further crafts are ignored; otherwise each would start the
        // closing stage again.
        if (_remaining > 0 && success && recipe.resultItem.itemId == _itemId)
            OnCrafted(recipe.resultItem.count);
    });
}

void CraftStep::OnCrafted(int count)
{
    // Counts items, not crafts: with 10 wanted and a recipe that yields 4, the rest goes 6, 2, -2,
    // and the third craft finishes.
    _remaining -= count;
    if (_remaining > 0)
        return;
    // Crafting does not depend on the choice in the grid, so the request may still be open here.
    StopAsking();
    RunSubStep(std::make_unique<OpenWindowStep>(_controller, TutorialUITarget::CloseIngridientsButton,
                                                UIText::CloseRecipeWindow, typeid(IngredientsViewer), false),
               [this] { RaiseComplete(); });
}

EquipArmorStep::EquipArmorStep(TutorialController& controller, UIText text, ItemId itemId)
    : GridStep(controller, TutorialUITarget::EquipButton, text, itemId)
{
}

void EquipArmorStep::Start()
{
    // The button appears only once the window, too, has heard of the choice.
    AskToChoose(UIText::TapHere, [this] { Utils::SkipFrames(_running, 1, [this] { TutorialStepBase::Start(); }); });
    // Subscribed apart from the choice, so the step completes however the armor is put on.
    GetPlayer().GetArmor()->ArmorEquiped.Subscribe(_running, [this](const ItemPtr&, const ItemPtr& putOn, bool) {
        if (Is(putOn, _itemId))
            RaiseComplete();
    });
}

MoveItemToHotbarStep::MoveItemToHotbarStep(TutorialController& controller, ItemId itemId)
    : GridStep(controller, TutorialUITarget::None, UIText::None, itemId)
{
}

// The item's place in the hotbar is the goal, whichever slot it is in.
bool MoveItemToHotbarStep::CheckComplete() const
{
    return HotbarOf(GetPlayer()).GetSlot(_itemId) != nullptr;
}

void MoveItemToHotbarStep::Start()
{
    // With the item already in the hotbar there is nothing to teach, and the step completes inside
    // Start.
    if (CheckComplete())
        return RaiseComplete();
    RunSubStep(std::make_unique<OpenWindowStep>(_controller, TutorialUITarget::InventoryButton, UIText::Tutorial13,
                                                typeid(BackpackWindow), true),
               [this] { OnBackpackOpened(); });
}

void MoveItemToHotbarStep::OnBackpackOpened()
{
    // Listens for swaps before any hint is given, so a player who swaps without following the
    // hints still gets on.
    GetPlayer().GetBackpack()->ItemsSwaped.Subscribe(_running, [this](const auto&...) { OnItemSwaped(); });
    AskToChoose(UIText::TapHereSwap, [this] { AskToSwap(); });
}

void MoveItemToHotbarStep::AskToSwap()
{
    PointAt(_controller.FindTarget(TutorialUITarget::SwapToggle));
    auto* toggle = _uiTarget ? _uiTarget->rect->GetGameObject().GetComponent<Ui::Toggle>() : nullptr;
    // Without a toggle to point at, the hints end here, but a swap still completes the task
    // through OnItemSwaped.
    if (!toggle)
        return;
    ShowHint(UIText::TapOnSwap);
    toggle->ValueChanged.Subscribe(_running, [this](bool on) {
        // Only the first switch to on leads further. The exchange comes last, so switching off
        // does not use it up.
        if (on && !_swapped && !std::exchange(_askedForSlot, true))
            AskForSlot();
    });
}

void MoveItemToHotbarStep::AskForSlot()
{
    // Pointing at index 2 needs at least three cells; with fewer, only the text is shown.
    if (const auto cells = Grid().ItemsViewers(); cells.size() > SlotToSwapInto)
        PointAt(Beside(*cells[SlotToSwapInto], Pivot::Bottom));
    ShowHint(UIText::TapThere);
}

void MoveItemToHotbarStep::OnItemSwaped()
{
    // The goal is tested first, so a swap that leaves the item outside the hotbar does not set
    // _swapped. Later swaps find the flag set and cannot open the closing stage again.
    if (!CheckComplete() || std::exchange(_swapped, true))
        return;
    StopAsking();
    RunSubStep(std::make_unique<OpenWindowStep>(_controller, TutorialUITarget::CloseInventoryButton, UIText::Tutorial15,
                                                typeid(BackpackWindow), false),
               [this] { RaiseComplete(); });
}

TakeInHandStep::TakeInHandStep(TutorialController& controller, UIText text, ItemId itemId)
    : TutorialStepBase(controller, TutorialUITarget::None, text), _itemId(itemId)
{
}

// An item missing from the hotbar is first moved there by a sub-step; both ways end in
// AskToSelect.
void TakeInHandStep::Start()
{
    if (HotbarOf(GetPlayer()).GetSlot(_itemId))
        AskToSelect();
    else
        RunSubStep(std::make_unique<MoveItemToHotbarStep>(_controller, _itemId), [this] { AskToSelect(); });
}

void TakeInHandStep::AskToSelect()
{
    const HotbarViewer& hotbar = HotbarOf(GetPlayer());
    // An item already in hand needs no change, so waiting for ItemInHandChanged would hold the
    // player up.
    if (Is(hotbar.SelectedItem(), _itemId))
        return RaiseComplete();

    // The slot is looked up again because the sub-step may have just filled it. Without one there
    // is no arrow, but taking the item in hand still completes the step.
    if (const SelectedItemViewer* slot = hotbar.GetSlot(_itemId)) {
        PointAt(Beside(*slot, Pivot::Top));
        ShowDescription();
    }
    GetPlayer().ItemInHandChanged.Subscribe(_running, [this](const ItemPtr&, const ItemPtr& taken) {
        if (Is(taken, _itemId))
            RaiseComplete();
    });
}

} // namespace Quorvale
