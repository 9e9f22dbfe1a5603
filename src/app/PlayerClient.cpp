/*
 * Builds the player that sits at the screen and adds to the model's events what is to be seen and
 * heard. Create makes the parts in the order in which they need each other: HUD, input, camera,
 * controller, map, windows. Spawn comes later, since it loads saved state into those parts before
 * the tutorial, the achievements and the map's world start. After that the overrides run the base
 * class's step and put the screen's share around it, such as a travel screen, a death menu or a
 * biome's sound.
 */
#include "app/PlayerClient.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "persistence/players/PlayerSerializer.h"
#include "persistence/players/QuestSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "player/PlayerController.h"
#include "progression/achievements/BaseAchievementWrapper.h"
#include "progression/achievements/GameCenterController.h"
#include "progression/quests/QuestJournal.h"
#include "progression/tutorial/TutorialController.h"
#include "rendering/CameraController.h"
#include "rendering/ChunkletCuller.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/particles/ParticleManager.h"
#include "ui/GameUI.h"
#include "ui/ISoundController.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/hud/PlayerHud.h"
#include "ui/input/TabletInput.h"
#include "ui/map/WorldMap.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

namespace Quorvale {

namespace {

// A burning torch replaces the player's own light and does not add to it: intensity 1 within 12
// instead of 0.4 within 30, so brighter but narrower.
constexpr float TorchLightIntensity = 1;
constexpr float TorchLightRadius = 12;
constexpr float OwnLightIntensity = 0.4f;
constexpr float OwnLightRadius = 30;
constexpr int FramesToPreviousSlot = 5;
constexpr float RecallSeconds = 1;

} // namespace

// Both are defined here, where WorldMap.h is included, because destroying the unique_ptr to the
// map needs the complete type.
PlayerClient::PlayerClient() = default;
PlayerClient::~PlayerClient() = default;

std::unique_ptr<LivingCreatureController> PlayerClient::MakeController(IMainInstance& mainInstance)
{
    return std::make_unique<PlayerController>(*this, mainInstance);
}

void PlayerClient::Create(std::shared_ptr<PlayerData> playerData)
{
    Player::Create(std::move(playerData));
    _questJournal = std::make_shared<QuestJournal>(GetMainInstance(), *this);
    _achievementController =
        std::make_shared<BaseAchievementWrapper>(GetMainInstance().GetGameCenterController().Service());
    // The HUD comes first because CreateInput hands its two joysticks to the input, and the
    // controller below is given the input that CreateInput stores.
    CreateHud();
    CreateInput();
    _cameraController = Engine::FindObjectOfType<CameraController>();
    // A scene may have no camera controller; pinches in the world are then ignored by
    // PinchGesture.
    if (_cameraController)
        _cameraController->Init(*this);

    GetPlayerController().Init(_input);
    GetPlayerController().Enable();
    GetMainInstance().GameEjected.Subscribe(*this, [this] { Dispose(); });
    // Takes down the travel screen that Teleport and Resurect put up before they move the player.
    Teleported.Subscribe(*this, [this] { _travelScreen.Finish(*this); });

    _worldMap = std::make_unique<WorldMap>(*this, GetMainInstance());
    JoinWindows();
    GetMainInstance().GetIlluminationManager().Init(*this);
}

void PlayerClient::CreateHud()
{
    _playerHud = PlayerHud::Create();
    _playerHud->Init(*this);
    _playerHud->GetHotbarViewer().SlotSelected.Subscribe(
        *this, [this](const ItemPtr& item, bool byClick) { OnHotbarSlotSelected(item, byClick); });
}

void PlayerClient::CreateInput()
{
    // The callback holds a handle and not a bare this, so that it answers with the origin once the
    // player is gone.
    _input = &TabletInput::Create(
        [self = Engine::Handle<IEntity>(*this)] { return self ? self->GetBounds().center : Vector2(0); });
    _input->Init(_playerHud->MovementJoystick(), _playerHud->DigJoystick());
    _input->PinchZoomed.Subscribe(
        *this, [this](float zoomValue, bool finished) { _pinch.OnPinchZoomed(zoomValue, finished); });
}

// A window that opens or closes ends the touch in progress, whose release the input would not report.
void PlayerClient::JoinWindows()
{
    GameUI* windows = GameUI::Instance();
    if (!windows)
        return;

    const auto endTouch = [this](BaseWindow&, bool) { GetPlayerController().OnRelease(); };
    windows->WindowOpened.Subscribe(*this, endTouch);
    windows->SubWindowOpened.Subscribe(*this, endTouch);
    // The windows are named as the subscriber here, being the object that the lambda uses; the
    // other subscriptions name this player.
    GetPlayerController().NpcTapped.Subscribe(*windows,
                                              [windows](ILivingCreature& npc) { windows->ShowNPCWindow(npc); });
    windows->Init(*this);
}

void PlayerClient::Spawn()
{
    Load();
    Player::Spawn();
    if (GetMainInstance().GetWorld().GetWorldData().isTutorial)
        EnterTutorialWorld();
    _achievementController->Init(*this);
    _worldMap->CreateWorld();
    ChunkletCuller::Init(*this);
}

// The tutorial is played once on a device. After that its world is an ordinary one, and the tools that the lessons
// would have given are handed out.
void PlayerClient::EnterTutorialWorld()
{
    // While the setting is unset the world keeps its tutorial flag, so spawning in it again starts
    // the lessons again.
    if (!GetMainInstance().GetPrefsManager().TutorialComponent.Get()) {
        _tutorialController = TutorialController::Create();
        _playerHud->InitTutorial();
        _tutorialController->Init(*this, GetMainInstance());
        return;
    }

    // With the flag cleared, a later Spawn on this record does not come here, and the tools are
    // not handed out a second time.
    GetMainInstance().GetWorld().GetWorldData().isTutorial = false;
    SurvivalBackpackFiller::GiveMissingTools(*this);
}

void PlayerClient::SkipTutorial()
{
    if (_tutorialController)
        _tutorialController->Skip();
}

void PlayerClient::Load()
{
    Player::Load();
    _playerHud->GetHotbarViewer().SelectSlot(GetPlayerData().selectedId);
    if (const auto map =
            PlayerSerializer::DeserializeMap(PlayerId(), GetMainInstance().GetWorld().GetWorldData().worldId))
        _worldMap->Load(*map);
    _startingKit.emplace(*this, GetMainInstance());
    Log::Guard("reading the quests", [this] { _questJournal->Load(QuestSerializer::Deserialize()); });
}

std::vector<std::function<void()>> PlayerClient::PrepareSave()
{
    // Stored before the base class prepares its writes, so that they can include the slot; Load
    // selects it again. Without a HUD the last stored slot stays.
    if (_playerHud)
        GetPlayerData().selectedId = _playerHud->GetHotbarViewer().SelectedSlot();
    std::vector<std::function<void()>> writes = Player::PrepareSave();
    // The ids and the map's record are taken now, while the write itself runs later. The lambda
    // does not capture this, so it does not need the player to be alive by then.
    writes.push_back([playerId = PlayerId(), worldId = GetMainInstance().GetWorld().GetWorldData().worldId,
                      map = _worldMap->ToRecord()] { PlayerSerializer::SerializeWorldMap(playerId, worldId, map); });
    writes.push_back(_achievementController->PrepareSave());
    writes.push_back(_questJournal->PrepareSave());
    return writes;
}

bool PlayerClient::TorchBurns() const
{
    return ItemInHand() && EnumHelper::IsTorch(ItemInHand()->GetItemId()) &&
           !GetPlayerController().GetSurroundingController().IsPartlyInLiquid();
}

float PlayerClient::LightIntensity()
{
    // Each reading of the intensity also brings the held item's flame up to date, which is why
    // this method is not const, unlike LightRadius.
    GetPlayerController().UpdateItemState(TorchBurns());
    return TorchBurns() ? TorchLightIntensity : OwnLightIntensity;
}

float PlayerClient::LightRadius() const
{
    return TorchBurns() ? TorchLightRadius : OwnLightRadius;
}

void PlayerClient::OnHotbarSlotSelected(ItemPtr item, bool byClick)
{
    // Only a click can drink. A selection made any other way skips ApplyPotion and puts the item
    // in the hand, as does a click on an item that was not applied. ApplyPotion gets a copy of the
    // pointer, so the item is still there to be moved on the next line.
    if (!byClick || !ApplyPotion(item))
        TakeItemInHand(std::move(item));
}

bool PlayerClient::ApplyPotion(ItemPtr item)
{
    const bool applied = Player::ApplyPotion(item);
    const bool isConsumable = item && item->Properties().consumable.consumableType != ConsumableType::None;
    // A consumable that was refused goes back too, after five frames. One used while that wait is
    // running starts no second one, which would step the selection back twice.
    if (isConsumable && !_selectPreviousSlotTask.IsRunning()) {
        _selectPreviousSlotTask = Utils::SkipFrames(*this, FramesToPreviousSlot,
                                                    [this] { _playerHud->GetHotbarViewer().SelectPreviousSlot(); });
    }
    return applied;
}

void PlayerClient::RecalcBiome(Vector2i previousChunklet)
{
    const BiomeId before = GetBiomeId();
    Player::RecalcBiome(previousChunklet);
    // The sound is set only when the biome differs, so that moving between chunklets of one biome
    // leaves it alone.
    if (GetBiomeId() != before)
        GetMainInstance().GetSoundController().SetBiomeSound(GetBiomeId());
}

void PlayerClient::OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died)
{
    if (!died)
        return;
    Player::OnDamageReceived(attacker, damageType, died);
    if (GameUI* windows = GameUI::Instance())
        windows->ShowDeathMenu();
    // The tomb is marked where the player died, before Resurect takes them to the respawn
    // position.
    GetMainInstance().GetWorld().UpdatePoint(MiniMapPointType::PlayerTomb, CurrentPosWorld(), true);
}

void PlayerClient::Resurect()
{
    _travelScreen.Show(*this, RespawnPosition());
    Player::Resurect();
}

void PlayerClient::Teleport(Vector2i cell, std::function<void()> onComplete)
{
    ChunkletCuller::Disable();
    _travelScreen.Show(*this, cell);
    Player::Teleport(cell, [this, cell, onComplete = std::move(onComplete)] {
        ShowRecall(cell);
        if (onComplete)
            onComplete();
    });
}

void PlayerClient::ShowRecall(Vector2i cell)
{
    // Cell (10, 4) gives (10.75, 4). The same point is captured for Hide, which is told by place
    // and type which effect to end, so the two calls must agree.
    const Vector2 feet = cell.ToVector2() + Vector2(0.75f, 0);
    GetMainInstance().GetParticleManager().Show(feet, ParticleType::Recall, 0);
    Utils::DeferredCall(*this, RecallSeconds,
                        [this, feet] { GetMainInstance().GetParticleManager().Hide(feet, ParticleType::Recall); });
}

} // namespace Quorvale
