/*
 * Shows the worn pieces with attack, defence and speed totals, and takes the selected piece off.
 * The disarm button only asks the player's armour or accessories to let go; their events, listened
 * to from Show until Hide, then update the cells and the figures. _player is set only between
 * those two calls, and the stats and the disarm button rely on it.
 */
#include "ui/inventory/EquipmentWindow.h"

#include "catalogue/Item.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/ItemHelper.h"
#include "player/IAccessory.h"
#include "player/IArmor.h"
#include "player/IPlayer.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/EquipmentViewer.h"
#include "ui/inventory/ItemAlerts.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"
#include "world/records/PlayerData.h"

#include <fmt/format.h>

namespace Quorvale {

namespace {

// The format drops needless zeros: 12.0 gives "12" and 7.5 gives "7.5".
std::string Figure(float value)
{
    return fmt::format("{:g}", value);
}

} // namespace

EquipmentWindow::EquipmentWindow(Engine::GameObject& object)
    : _equipmentViewer(Layouts::Attach<EquipmentViewer>(object.Child("EquipmentSlots"))),
      _disarmButton(Ui::Find<Ui::Button>(object, "DisarmButton")),
      _attackText(Ui::Find<Ui::Text>(object, "Attack/Value")),
      _defenceText(Ui::Find<Ui::Text>(object, "Defence/Value")),
      _speedText(Ui::Find<Ui::Text>(object, "Speed/Value"))
{
    _equipmentViewer.Selected.Subscribe(*this, std::bind_front(&EquipmentWindow::OnItemSelected, this));
    OnClick(_disarmButton, [this] { OnDisarmClicked(); });
}

void EquipmentWindow::Show(IPlayer& player)
{
    _player = &player;
    // The old piece goes first, because disarming armour empties the cell of its type and would
    // wipe out a new piece already placed there. Either may be null, which the viewer ignores.
    const auto onEquiped = [this](const ItemPtr& old, const ItemPtr& current, bool) {
        _equipmentViewer.Disarm(old);
        _equipmentViewer.Equip(current);
        UpdateStats();
    };
    // Connections add up, so each Show needs a Hide before the next, or one change would be
    // handled twice.
    _equipmentEvents += player.GetArmor()->ArmorEquiped.Subscribe(onEquiped);
    _equipmentEvents += player.GetAccessory()->AccessoryEquiped.Subscribe(onEquiped);
    _equipmentViewer.Show(*player.GetArmor(), *player.GetAccessory());
    UpdateButtons();
    UpdateStats();
    BaseWindow::Show();
}

void EquipmentWindow::Hide()
{
    BaseWindow::Hide();
    _equipmentEvents = {};
    if (_selectedViewer)
        _selectedViewer->Toggle().SetIsOn(false);
    _player = nullptr;
}

void EquipmentWindow::OnItemSelected(SelectedItemViewer& viewer, bool selected)
{
    _selectedViewer = selected || !_selectedViewer ? &viewer : nullptr;
    UpdateButtons();
}

void EquipmentWindow::UpdateButtons()
{
    // _selectedViewer can be a cell whose toggle is off, so the toggle is asked as well.
    _disarmButton.GetGameObject().SetActive(_selectedViewer && _selectedViewer->GetItem() &&
                                            _selectedViewer->Toggle().IsOn());
}

// The player puts the piece back into the backpack.
void EquipmentWindow::OnDisarmClicked()
{
    // A copy of the pointer, which keeps the item alive while the events empty its cell.
    const ItemPtr item = _selectedViewer ? _selectedViewer->GetItem() : nullptr;
    if (!item)
        return;
    // Zero means that the backpack can take none of it, and the piece stays on.
    if (Helper::CanSwapCount(*item, *_player->GetBackpack()) == 0)
        return ItemAlerts::NoFreeSpace();

    // Whatever has no armour type is treated as an accessory.
    if (item->Properties().armor.armorType != ArmorType::None)
        _player->GetArmor()->Disarm(item);
    else
        _player->GetAccessory()->Disarm(item);
    UpdateButtons();
}

void EquipmentWindow::UpdateStats()
{
    const IEffectManager& effects = _player->GetEffectManager();
    const ItemPtr& held = _player->ItemInHand();
    // Effects count only with something in hand: damage 10 and a bonus of 2 show 12, while an
    // empty hand shows 0 despite the bonus.
    _attackText.SetText(Figure(held ? held->Properties().Damage() + effects.AttackBonus() : 0));
    _defenceText.SetText(Figure(_player->GetPlayerData().defense + effects.DefenceBonus()));
    _speedText.SetText(Figure(_player->GetMovementBaseData().walkSpeed + effects.MoveSpeedBonus()));
}

} // namespace Quorvale
