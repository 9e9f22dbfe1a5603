/*
 * Declares the in-game screen, which holds references to the widgets of its layout and hands out
 * the hotbar and the joysticks to other code. Its handlers depend on the player client given to
 * Init.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

class BubblesController;
class EffectWindow;
class HeartsController;
class HotbarViewer;
class IPlayerClient;
class ManaController;

// What the player sees over the world while playing.
class PlayerHud final : public Engine::Behaviour {
public:
    static PlayerHud& Create();

    explicit PlayerHud(Engine::GameObject& object);

    // Call once after Create and before InitTutorial; a second call would subscribe the handlers
    // again.
    void Init(IPlayerClient& player);
    // In a tutorial world, shows the skip button until the tutorial ends.
    void InitTutorial();

    // A const method can return a mutable widget here because constness doesn't extend through a
    // reference member.
    HotbarViewer& GetHotbarViewer() const { return _hotbarViewer; }
    Ui::Joystick& MovementJoystick() const { return _movementJoystick; }
    Ui::Joystick& DigJoystick() const { return _digJoystick; }

private:
    void BindButtons();
    void BindHotbar();
    void BindEffects();
    void BindQuests();
    void OnTutorialEnded();
    void RefreshRewardedVideoButton();

    Ui::Button& _optionsButton;
    HotbarViewer& _hotbarViewer;
    HeartsController& _heartsController;
    ManaController& _manaController;
    BubblesController& _bubblesController;
    EffectWindow& _effectWindow;
    Ui::Joystick& _movementJoystick;
    Ui::Joystick& _digJoystick;
    Ui::Button& _skipTutorialButton;
    Ui::Button& _rewardedVideoButton;
    Engine::GameObject& _rewardedVideo;
    Engine::GameObject& _advertisingContainer;
    Ui::Button& _questJournalButton;
    Engine::GameObject& _questNotify;
    // Null until Init; not owned, so the client must outlive the handlers that use it.
    IPlayerClient* _playerClient = nullptr;
    Engine::Tracked _session; // ends when the game is ejected
    Engine::Connection _onSkipClicked;
};

} // namespace Quorvale
