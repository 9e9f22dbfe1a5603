/*
 * Builds the tabs' sub-windows and switches between them with a row of toggles. Init must have
 * supplied the player before anything is shown, since the searches and the tabs dereference it.
 * Open stores the chest, looks for a trader and only then opens a first tab, because the tabs read
 * both results. Switching goes through OnTabClicked, which records the sub-window in
 * _currentOpenWindow so that the next switch or Hide can close it.
 */
#include "ui/inventory/InventoryGroupWindow.h"

#include "core/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "ui/GameUI.h"
#include "ui/framework/Layouts.h"
#include "ui/inventory/BackpackWindow.h"
#include "ui/inventory/ChestWindow.h"
#include "ui/inventory/CraftWindow.h"
#include "ui/inventory/EquipmentWindow.h"
#include "ui/inventory/IngredientsViewer.h"
#include "ui/inventory/InventoryGridController.h"
#include "ui/inventory/ShopWindow.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <limits>

namespace Quorvale {

namespace {

// Cells searched to either side of the player: 7 columns by 3 rows, 21 cells with the player's
// own.
constexpr Vector2i ChestReach{3, 1};
// The bound is exclusive: a trader at a distance of exactly 10 leaves the shop's tab hidden.
constexpr float TraderReach = 10;

Ui::Toggle& TabToggle(const Engine::GameObject& window, std::string_view name)
{
    return Ui::Find<Ui::Toggle>(window.Child("LeftPanel"), name);
}

} // namespace

// Members are initialised in the order of their declaration, so the sub-windows must stay declared
// before the tabs that refer to them. The lambdas read _player, _nearbyChest and _npcEntityId when
// a tab is shown, not here, where they are not yet set.
InventoryGroupWindow::InventoryGroupWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "CloseButton")),
      _inventoryGridController(Layouts::Attach<InventoryGridController>(object.Child("GridController"))),
      _backpackWindow(Layouts::Make<BackpackWindow>("BackpackWindow", &object, _inventoryGridController)),
      _craftWindow(Layouts::Make<CraftWindow>("CraftWindow", &object, _inventoryGridController,
                                              TabToggle(object, "BackpackToggle").GetRect())),
      _chestWindow(Layouts::Make<ChestWindow>("ChestWindow", &object, _inventoryGridController)),
      _equipmentWindow(Layouts::Make<EquipmentWindow>("EquipmentWindow", &object)),
      _shopWindow(Layouts::Make<ShopWindow>("ShopWindow", &object, _inventoryGridController)),
      _backpackTab{TabToggle(object, "BackpackToggle"), _backpackWindow,
                   [this] { _backpackWindow.Show(*_player, _nearbyChest); }},
      _craftTab{TabToggle(object, "CraftToggle"), _craftWindow, [this] { _craftWindow.Show(*_player); }},
      _chestTab{TabToggle(object, "ChestToggle"), _chestWindow, [this] { _chestWindow.Show(*_player, _nearbyChest); }},
      _equipmentTab{TabToggle(object, "EquipmentToggle"), _equipmentWindow,
                    [this] { _equipmentWindow.Show(*_player); }},
      _shopTab{TabToggle(object, "ShopToggle"), _shopWindow, [this] { _shopWindow.Show(*_player, _npcEntityId); }},
      _guideIcon(Ui::Find<Ui::Image>(object, "ShopToggle/Icon"))
{
    const auto passOn = [this](BaseWindow& window) { SubWindowStateTriggered.Raise(window); };
    for (const Tab* tab : {&_backpackTab, &_craftTab, &_chestTab, &_equipmentTab, &_shopTab}) {
        // Going off as well as on: the tutorial counts on every opening and closing that this causes.
        tab->toggle.ValueChanged.Subscribe(*this, [this, tab](bool) { OnTabClicked(*tab); });
        tab->window.StateTriggered.Subscribe(*this, passOn);
    }
    // The ingredients panel belongs to no tab, so the loop above does not reach it.
    _craftWindow.IngridientsViewer().StateTriggered.Subscribe(*this, passOn);
}

void InventoryGroupWindow::Show()
{
    Open(GetNearbyChest());
    _inventoryGridController.EnableScroll(!Main::Instance().GetWorld().GetWorldData().isTutorial);
}

void InventoryGroupWindow::ShowChest(std::shared_ptr<Chest> chest)
{
    Open(std::move(chest));
}

void InventoryGroupWindow::OpenShop()
{
    // Opens the first tab as usual, then moves to the shop, so _npcEntityId is up to date by the
    // time the shop reads it.
    Show();
    _shopTab.toggle.SetIsOn(true);
    // Covers a toggle that was on already and reports no change. If the change has opened the
    // shop, this call finds it open and returns.
    OnTabClicked(_shopTab);
}

void InventoryGroupWindow::Open(std::shared_ptr<Chest> nearbyChest)
{
    _nearbyChest = std::move(nearbyChest);
    _chestTab.toggle.GetGameObject().SetActive(_nearbyChest != nullptr);
    FindNearbyTrader();
    BaseWindow::Show();

    const Tab& first = _nearbyChest ? _chestTab : _backpackTab;
    OnTabClicked(first);
    // Comes after the tab is open, so a change reported by the toggle ends at the IsOpen check.
    first.toggle.SetIsOn(true);
}

// It closes by way of the backpack's tab, whose closing the tutorial waits for whichever tab was open.
void InventoryGroupWindow::Hide()
{
    BaseWindow::Hide();
    _backpackTab.toggle.SetIsOn(true);
    _nearbyChest.reset();
    // The pointer is kept after closing, so the next opening hides this sub-window once more. A
    // sub-window's Hide must therefore bear being called while it is closed.
    if (_currentOpenWindow)
        _currentOpenWindow->Hide();
    // Forgets the tapped character, so that a later opening goes by distance again.
    GameUI::Instance()->SetNpcEntityId(EntityId::None);
}

void InventoryGroupWindow::OnTabClicked(const Tab& tab)
{
    // Toggles report going off too, and code calls this directly, so a call for the open tab must
    // change nothing.
    if (tab.window.IsOpen())
        return;
    if (_currentOpenWindow)
        _currentOpenWindow->Hide();
    tab.show();
    _currentOpenWindow = &tab.window;
}

// Scans the cells around the player and keeps the closest chest, or returns null when there is
// none. A chest at offset (-1, 0), distance 1, beats one at (2, 1), distance about 2.24. On equal
// distances the first one scanned stays, so (-1, 0) wins over (1, 0).
std::shared_ptr<Chest> InventoryGroupWindow::GetNearbyChest() const
{
    const ChestManager& chests = Main::Instance().GetTileEntityManager().GetChestManager();
    TileEntityPtr nearest;
    float distance = std::numeric_limits<float>::max();
    for (int x = -ChestReach.x; x <= ChestReach.x; ++x) {
        for (int y = -ChestReach.y; y <= ChestReach.y; ++y) {
            const Vector2i offset(x, y);
            TileEntityPtr chest = chests.GetEntity(_player->CurrentPosWorld() + offset);
            if (chest && offset.Magnitude() < distance) {
                nearest = std::move(chest);
                distance = offset.Magnitude();
            }
        }
    }
    return std::dynamic_pointer_cast<Chest>(nearest);
}

// The character whom the player tapped comes before the nearest.
void InventoryGroupWindow::FindNearbyTrader()
{
    const EntityId tapped = GameUI::Instance()->NpcEntityId();
    // With no NPC around, this stays at the maximum, which hides the shop's tab below, and
    // _npcEntityId keeps its former value.
    float nearest = std::numeric_limits<float>::max();
    for (const ILivingCreature* npc :
         Main::Instance().GetWorld().GetNearbyEntities(_player->OccupiedChunk(), {EntityBehavior::NPC})) {
        const float distance = Vector2i::Distance(npc->CurrentPosWorld(), _player->CurrentPosWorld());
        if (distance <= nearest) {
            nearest = distance;
            // A tapped character replaces the identity but not the distance: the tab still depends
            // on how near the closest NPC is. With nobody tapped and NPCs at 7 and 4, the one at 4
            // is taken.
            _npcEntityId = tapped != EntityId::None ? tapped : npc->GetEntityId();
        }
    }
    _guideIcon.SetSpriteByName(ShopWindow::PictureOf(_npcEntityId));
    _shopTab.toggle.GetGameObject().SetActive(nearest < TraderReach);
}

} // namespace Quorvale
