#pragma once

#include "app/PinchGesture.h"
#include "engine/scene/Routine.h"
#include "items/SurvivalBackpackFiller.h"
#include "player/IPlayerClient.h"
#include "player/Player.h"
#include "player/TravelScreen.h"

#include <optional>

namespace Quorvale {

class IAchievementController;

// The player in front of the screen: it builds the HUD and the input, and ties them, the camera and the windows to
// the model.
class PlayerClient final : public Player, public IPlayerClient {
public:
    PlayerClient();
    ~PlayerClient() override;

    using Player::Create;
    using Player::Spawn;
    void Create(std::shared_ptr<PlayerData> playerData) override;
    std::vector<std::function<void()>> PrepareSave() override;

    PlayerHud* GetPlayerHud() const override { return _playerHud.Get(); }
    CameraController* GetCameraController() const override { return _cameraController.Get(); }
    TutorialController* GetTutorialController() const override { return _tutorialController.Get(); }
    QuestJournal* GetQuestJournal() const override { return _questJournal.get(); }
    IAchievementController* GetAchievementController() const { return _achievementController.get(); }
    IInput* Input() const override { return _input; }
    WorldMap* GetWorldMap() const override { return _worldMap.get(); }
    void SkipTutorial() override;

    MiniMapPointType GetMiniMapPointType() const override { return MiniMapPointType::Player; }
    // Also lights or puts out the flame of a held torch.
    float LightIntensity() override;
    float LightRadius() const override;

    // The hotbar then goes back to the slot that was selected before, drunk or not.
    bool ApplyPotion(ItemPtr item) override;
    void Resurect() override;
    void Teleport(Vector2i cell, std::function<void()> onComplete = {}) override;

private:
    std::unique_ptr<LivingCreatureController> MakeController(IMainInstance& mainInstance) override;
    void Spawn() override;
    void Load() override;
    void RecalcBiome(Vector2i previousChunklet) override;
    void OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died) override;

    void CreateHud();
    void CreateInput();
    void JoinWindows();
    void EnterTutorialWorld();
    void OnHotbarSlotSelected(ItemPtr item, bool byClick);
    void ShowRecall(Vector2i cell);
    bool TorchBurns() const;

    Engine::Handle<PlayerHud> _playerHud;
    Engine::Handle<CameraController> _cameraController;
    IInput* _input = nullptr;
    Engine::Handle<TutorialController> _tutorialController;
    std::shared_ptr<QuestJournal> _questJournal;
    std::shared_ptr<IAchievementController> _achievementController;
    std::unique_ptr<WorldMap> _worldMap;
    PinchGesture _pinch{*this};
    TravelScreen _travelScreen;
    std::optional<SurvivalBackpackFiller> _startingKit;
    Engine::RoutineHandle _selectPreviousSlotTask;
};

} // namespace Quorvale
