/*
 * Connects the widgets of the in-game screen to the player, the quest journal, the advertising and
 * the game's windows. Create builds the layout and the constructor looks up its parts; Init then
 * stores the player client and binds each group of widgets. InitTutorial comes after Init, as it
 * reads the stored client. Most handlers are subscribed with _session, which ends when the game is
 * ejected, while the skip button has a connection of its own that ends with the tutorial.
 */
#include "ui/hud/PlayerHud.h"

#include "catalogue/Item.h"
#include "core/Main.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "player/IPlayerClient.h"
#include "progression/quests/QuestJournal.h"
#include "progression/tutorial/TutorialController.h"
#include "services/AdvertisingController.h"
#include "ui/GameUI.h"
#include "ui/framework/Layouts.h"
#include "ui/hud/BubblesController.h"
#include "ui/hud/EffectWindow.h"
#include "ui/hud/FPSDisplay.h"
#include "ui/hud/HeartsController.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/quests/QuestWindow.h"

namespace Quorvale {
namespace {

// What the right stick does with the item in hand: dig, shape with a hammer, or fight.
const char* DigStickIcon(const Item* item)
{
    if (!item)
        return "Ui/IconPick";
    const ItemProperties& properties = item->Properties();
    // Tools are tested before weapons, so a hammer or pickaxe that also has a weapon type keeps
    // its tool icon.
    if (properties.tool.toolType == ToolType::Hammer)
        return "Ui/IconHammer";
    if (properties.tool.toolType == ToolType::Pickaxe)
        return "Ui/IconPick";
    // A projectile that can't be thrown by hand doesn't count as a weapon by itself and falls
    // through to the pick.
    const bool throws = properties.projectile.projectileType != ProjectileType::None && properties.projectile.canThrow;
    return properties.weapon.weaponType != WeaponType::None || throws ? "Ui/IconSwords" : "Ui/IconPick";
}

} // namespace

PlayerHud& PlayerHud::Create()
{
    auto& hud = Layouts::Make<PlayerHud>("PlayerHUD");
    hud.GetGameObject().SetActive(true);
    return hud;
}

// The child names must match those in the PlayerHUD layout, since the members are references and
// have to be bound here.
PlayerHud::PlayerHud(Engine::GameObject& object)
    : _optionsButton(Ui::Find<Ui::Button>(object, "OptionsButton")),
      _hotbarViewer(Layouts::Attach<HotbarViewer>(object.Child("HotbarViewer"))),
      _heartsController(object.Child("Hearts").AddComponent<HeartsController>()),
      _manaController(object.Child("Mana").AddComponent<ManaController>()),
      _bubblesController(object.Child("Bubbles").AddComponent<BubblesController>()),
      _effectWindow(object.Child("EffectsWindow").AddComponent<EffectWindow>()),
      _movementJoystick(Ui::Find<Ui::Joystick>(object, "MovementJoystick")),
      _digJoystick(Ui::Find<Ui::Joystick>(object, "DigJoystick")),
      _skipTutorialButton(Ui::Find<Ui::Button>(object, "SkipTutorialButton")),
      _rewardedVideoButton(Ui::Find<Ui::Button>(object, "RewardedVideoButton")),
      _rewardedVideo(object.Child("RewardedVideo")),
      _advertisingContainer(object.Child("AdvertisingContainer")),
      _questJournalButton(Ui::Find<Ui::Button>(object, "QuestButton")),
      _questNotify(object.Child("Notify"))
{
    Layouts::Attach<FPSDisplay>(object.Child("FpsGauge"));
}

void PlayerHud::Init(IPlayerClient& player)
{
    // Stored first because the Bind methods below read it.
    _playerClient = &player;
    Main::Instance().GameEjected.Subscribe(_session, [this] { _session.EndLife(); });
    // The advertising makes way for a window while it is open.
    GameUI::Instance()->WindowOpened.Subscribe(
        _session, [this](BaseWindow&, bool opened) { _advertisingContainer.SetActive(!opened); });

    BindButtons();
    BindHotbar();
    _heartsController.Init(player.GetPlayerStatsController());
    _manaController.Init(player.GetPlayerStatsController());
    _bubblesController.Init(player.GetPlayerStatsController());
    BindEffects();
    BindQuests();
}

void PlayerHud::BindButtons()
{
    _optionsButton.Clicked.Subscribe(_session, [] { GameUI::Instance()->ShowInGameMenu(); });
    _rewardedVideoButton.Clicked.Subscribe(_session, [] { GameUI::Instance()->ShowRewardedVideoMenu(); });
    AdvertisingController::Instance().OnRewardVideoLoad.Subscribe(_session, [this] { RefreshRewardedVideoButton(); });
    // A video may have loaded before the subscription, so the button's state is also worked out
    // once now.
    RefreshRewardedVideoButton();
}

void PlayerHud::BindHotbar()
{
    // Subscribed before the hotbar's Init, so that a selection made while it sets itself up isn't
    // missed. An empty slot gives a null item and shows no description.
    _hotbarViewer.SlotSelected.Subscribe(_session, [](const ItemPtr& item, bool) {
        if (item && !GameUI::InTutorial())
            GameUI::Instance()->ShowAlert(nullptr, item->GetDescription(true, false), InfoView::AboveHotbar);
    });
    _hotbarViewer.InventoryButtonClicked.Subscribe(_session, [] { GameUI::Instance()->ProcessInventory(); });
    _hotbarViewer.Init(*_playerClient->GetBackpack(), _playerClient->GetEffectManager());

    auto& stickIcon = Ui::Find<Ui::Image>(_digJoystick.GetGameObject(), "Base/Knob/Icon");
    // The event reports only later changes, so the item already in hand sets the first icon.
    stickIcon.SetSpriteByName(DigStickIcon(_playerClient->ItemInHand().get()));
    // Capturing the local reference refers to the image itself, not to a variable of this method,
    // so the handler can outlive the call as long as the image exists.
    _playerClient->ItemInHandChanged.Subscribe(_session, [&stickIcon](const ItemPtr&, const ItemPtr& item) {
        stickIcon.SetSpriteByName(DigStickIcon(item.get()));
    });
}

void PlayerHud::BindEffects()
{
    IEffectManager& effects = _playerClient->GetEffectManager();
    effects.EffectActivated.Subscribe(_session, [this](const std::shared_ptr<Consumable>& effect) {
        _effectWindow.AddEffect(effect);
        // The hotbar reads the manager's list rather than this argument, so its marks are right
        // only if the manager updates the list before raising the event. The same holds for
        // deactivation.
        _hotbarViewer.UpdateEffects();
    });
    effects.EffectDeactivated.Subscribe(_session, [this](const std::shared_ptr<Consumable>& effect) {
        _effectWindow.RemoveEffect(*effect);
        _hotbarViewer.UpdateEffects();
    });
}

void PlayerHud::BindQuests()
{
    _questJournalButton.Clicked.Subscribe(_session, [this] {
        GameUI::Instance()->ShowQuestJournal();
        _questNotify.SetActive(false);
    });
    const auto notify = [this](const QuestPtr&) {
        // The cast gives null when no window is active or another kind is, and then the mark is
        // shown. With the journal open the player already sees the change.
        const auto* journal = dynamic_cast<QuestWindow*>(GameUI::Instance()->ActiveWindow());
        if (!journal || !journal->IsOpen())
            _questNotify.SetActive(true);
    };
    _playerClient->GetQuestJournal()->QuestAdded.Subscribe(_session, notify);
    _playerClient->GetQuestJournal()->QuestCompleted.Subscribe(_session, notify);
}

void PlayerHud::RefreshRewardedVideoButton()
{
    // Needs both conditions, so it has to be called again whenever either may have changed: on
    // loading a video and at the start and end of a tutorial.
    _rewardedVideo.SetActive(!GameUI::InTutorial() && AdvertisingController::Instance().IsRewardedVideoReady());
}

void PlayerHud::InitTutorial()
{
    if (!GameUI::InTutorial())
        return;
    const TutorialController& tutorial = *_playerClient->GetTutorialController();
    tutorial.TutorialCompleted.Subscribe(_session, [this] { OnTutorialEnded(); });
    tutorial.TutorialSkiped.Subscribe(_session, [this] { OnTutorialEnded(); });
    _skipTutorialButton.GetGameObject().SetActive(true);
    // The connection is kept so that OnTutorialEnded can cut it while the session goes on.
    _onSkipClicked = _skipTutorialButton.Clicked.Subscribe([this] { _playerClient->SkipTutorial(); });
    RefreshRewardedVideoButton();
}

// Runs for a completed and for a skipped tutorial alike.
void PlayerHud::OnTutorialEnded()
{
    _skipTutorialButton.GetGameObject().SetActive(false);
    _onSkipClicked.Disconnect();
    RefreshRewardedVideoButton();
}

} // namespace Quorvale
