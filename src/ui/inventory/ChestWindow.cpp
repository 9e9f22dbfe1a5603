/*
 * Runs the tab of an open chest and moves stacks between it and the player's backpack. The base
 * window handles selection inside the chest, while the transfers here go through TryPutItem, which
 * moves only what fits. The chest is held from Show until Hide, which also unlocks it.
 */
#include "ui/inventory/ChestWindow.h"

#include "core/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/tile_entities/Chest.h"
#include "player/IPlayer.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/BackpackViewer.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

ChestWindow::ChestWindow(Engine::GameObject& object, InventoryGridController& grid)
    : BaseBackpackWindow(object, Layouts::Attach<ChestViewer>(object.Child("Viewer"), grid), OriginOfItem::Chest),
      _title(Ui::Find<Ui::Text>(object, "Title")),
      _getButton(Ui::Find<Ui::Button>(object, "TakeButton"))
{
    OnClick(_getButton, [this] { OnGetClicked(); });
    OnClick(Ui::Find<Ui::Button>(object, "PutAllButton"), [this] { OnPutAllClicked(); });
    OnClick(Ui::Find<Ui::Button>(object, "TakeAllButton"), [this] { OnGetAllClicked(); });
}

void ChestWindow::Show(IPlayer& player, std::shared_ptr<Chest> chest)
{
    _chest = std::move(chest);
    _title.SetText(Main::Instance().GetLocalizationController().GetItemDescription(_chest->GetItemId()).name);
    Show(player, *_chest);
}

void ChestWindow::Hide()
{
    // The pointer is empty if Hide comes before any Show, or twice.
    if (_chest)
        _chest->UnLock();
    BaseBackpackWindow::Hide();
    // Released last, since the base window works on the chest through a plain pointer.
    _chest.reset();
}

void ChestWindow::UpdateButtons()
{
    BaseBackpackWindow::UpdateButtons();
    _getButton.GetGameObject().SetActive(SelectedItem() != nullptr);
}

void ChestWindow::OnGetClicked()
{
    TryPutItem(SelectedItem(), *_chest, *GetPlayer().GetBackpack(), OriginOfItem::Chest);
    AfterTaking();
}

void ChestWindow::OnPutAllClicked()
{
    IBackpack& backpack = *GetPlayer().GetBackpack();
    // The hotbar's slots come first and are left alone. TryPutItem holds its own copy of the
    // pointer, so emptying the slot does not disturb it.
    for (const ItemPtr& slot : backpack.Items().subspan(Constants::HotbarSize))
        TryPutItem(slot, backpack, *_chest, OriginOfItem::Backpack);
    UpdateButtons();
}

void ChestWindow::OnGetAllClicked()
{
    for (const ItemPtr& slot : _chest->Items())
        TryPutItem(slot, *_chest, *GetPlayer().GetBackpack(), OriginOfItem::Chest);
    AfterTaking();
}

void ChestWindow::AfterTaking()
{
    // A stack taken only in part stays selected; an emptied cell is switched off.
    if (!SelectedItem())
        Deselect();
    UpdateButtons();
}

} // namespace Quorvale
