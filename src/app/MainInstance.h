/*
 * Holds the program's shared services and moves it between menu and game. EjectMenu leads to the
 * game scene, EjectGame back to the menu once the queued work is done or has stalled, and
 * AbortGame stops a game on the spot. Both ways out of a game go through AnnounceGameEnd and
 * StopGameWork, which leave the services in place. Dispose releases them and clears the locator,
 * so references taken from the getters must not be used after it.
 */
#pragma once

#include "app/Service.h"
#include "core/IMainInstance.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

class DropManager;

class MainInstance final : public IMainInstance {
public:
    // The locator there is, or else a new one.
    static MainInstance& CreateIfMissing();

    // Both make their services over several frames, so that no one frame carries the whole start-up.
    Engine::Routine InitializeMenu();
    Engine::Routine InitializeGame();

    void EjectMenu() override;
    // Returns before the game is left: GameEjected goes out at once, if a game had begun, while
    // the menu loads only after a routine has waited for the workers.
    void EjectGame() override;
    // Disposed is raised while the services still exist, so its listeners can reach them. Clearing
    // the locator comes last, as it may drop the last owner of this object.
    void Dispose() override;
    // Ends a game that has begun to start, at once; what it has queued to be written still is.
    void AbortGame();

    std::filesystem::path MobileSavePath() const override;
    std::filesystem::path StreamingAssetsPath() const override;

    IFrameEvents& GetFrameEvents() const override { return *_frameEvents; }
    PrefsManager& GetPrefsManager() const override { return *_prefsManager; }
    DeviceAnalyzer& GetDeviceAnalyzer() const override { return *_deviceAnalyzer; }
    GameCenterController& GetGameCenterController() const override { return *_gameCenterController; }
    WorldObjects& GetWorldObjects() const override { return *_worldObjects; }
    LocalizationController& GetLocalizationController() const override { return *_localizationController; }
    NotificationManager& GetNotificationManager() const override { return *_notificationManager; }
    CraftManager& GetCraftManager() const override { return *_craftManager; }
    ILoadingScreen& GetLoadingScreen() const override { return *_loadingScreen; }
    // Tests first that the screen exists, so unlike GetLoadingScreen it can be asked before the
    // screen is made or after its release, and then answers false.
    bool LoadingScreenShown() const override;
    ISoundController& GetSoundController() const override { return *_soundController; }
    PoolManager& GetPoolManager() const override { return *_poolManager; }
    IWorld& GetWorld() const override { return *_world; }
    // Comes from a singleton and not from a service held here, so Dispose does not release it.
    IWorldFiles& GetWorldFiles() const override;
    ResourceManager& GetResourceManager() const override { return *_resourceManager; }
    IBuildManager& GetBuildManager() const override { return *_buildManager; }
    IWorldGenerator& GetWorldGenerator() const override { return *_worldGenerator; }
    // Defined in the source file, as turning a DropManager into an IDropManager needs the full
    // class, which is only forward declared here.
    IDropManager& GetDropManager() const override;
    ISpawnManager& GetSpawnManager() const override { return *_spawnManager; }
    TileEntityManager& GetTileEntityManager() const override { return *_tileEntityManager; }
    DayNightTimeManager& GetDayNightManager() const override { return *_dayNightManager; }
    ExplosionManager& GetExplosionManager() const override { return *_explosionManager; }
    CobwebManager& GetCobwebManager() const override { return *_cobwebManager; }
    IFloatingTextManager& GetFloatingTextManager() const override { return *_floatingTextManager; }
    ParticleManager& GetParticleManager() const override { return *_particleManager; }
    WeatherController& GetWeatherController() const override { return *_weatherController; }
    IIlluminationManager& GetIlluminationManager() const override { return *_illuminationManager; }
    ScreenMaker& GetScreenMaker() const override { return *_screenMaker; }

private:
    void CreateBasics();
    void CreateTexts();
    void CreateCatalogue();
    void CreateWorldManagers();
    void BuildWorldAroundSpawn();
    // EjectMenu starts this and StopGameWork may stop it midway, so being cut off at a co_await
    // must do no harm.
    Engine::Routine PrepareWorldDrawing();
    static Engine::Routine PrepareInterfaceDrawing();

    // Trades _gameBegun for false, so GameEjected is raised once for a game that has begun, even
    // when EjectGame is followed by Dispose.
    void AnnounceGameEnd();
    Engine::Routine LeaveForMenu();
    // Without the workers, what they have queued is left to them, and not waited for.
    void StopGameWork(bool workersToo = true);
    void ReleaseGameServices();
    void ReleaseMenuServices();
    // Loops without end: one frame after it starts, and then about every 15 seconds, it raises
    // ConnectionStatus with the online flag of the settings, not with the result of a network
    // request.
    Engine::Routine ProbeConnection();

    // Dispose resets the services in the exact reverse of their order here, the game's before the
    // menu's, with _frameEvents last. A new service needs its Reset at the matching place.
    Service<IFrameEvents> _frameEvents{"FrameEvents"};
    Service<PrefsManager> _prefsManager{"PrefsManager"};
    Service<DeviceAnalyzer> _deviceAnalyzer{"DeviceAnalyzer"};
    Service<GameCenterController> _gameCenterController{"GameCenterController"};
    Service<WorldObjects> _worldObjects{"WorldObjects"};
    Service<LocalizationController> _localizationController{"LocalizationController"};
    Service<NotificationManager> _notificationManager{"NotificationManager"};
    Service<CraftManager> _craftManager{"CraftManager"};
    Service<ILoadingScreen> _loadingScreen{"LoadingScreen"};
    Service<ISoundController> _soundController{"SoundController"};
    Service<PoolManager> _poolManager{"PoolManager"};
    Service<IWorld> _world{"World"};

    Service<ResourceManager> _resourceManager{"ResourceManager"};
    Service<IBuildManager> _buildManager{"BuildManager"};
    Service<IWorldGenerator> _worldGenerator{"WorldGenerator"};
    Service<DropManager> _dropManager{"DropManager"};
    Service<ISpawnManager> _spawnManager{"SpawnManager"};
    Service<TileEntityManager> _tileEntityManager{"TileEntityManager"};
    Service<DayNightTimeManager> _dayNightManager{"DayNightManager"};
    Service<ExplosionManager> _explosionManager{"ExplosionManager"};
    Service<CobwebManager> _cobwebManager{"CobwebManager"};
    Service<IFloatingTextManager> _floatingTextManager{"FloatingTextManager"};
    Service<ParticleManager> _particleManager{"ParticleManager"};
    Service<WeatherController> _weatherController{"WeatherController"};
    Service<IIlluminationManager> _illuminationManager{"IlluminationManager"};
    Service<ScreenMaker> _screenMaker{"ScreenMaker"};

    Engine::RoutineHandle _probe;
    Engine::RoutineHandle _preparing;
    Engine::RoutineHandle _leaving;
    bool _gameBegun = false;
};

} // namespace Quorvale
