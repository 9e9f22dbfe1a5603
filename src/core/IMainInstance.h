#pragma once

#include "engine/base/Event.h"

#include <filesystem>
#include <optional>

namespace Quorvale {

class CobwebManager;
class CraftManager;
class DayNightTimeManager;
class DeviceAnalyzer;
class ExplosionManager;
class GameCenterController;
class IBuildManager;
class IDropManager;
class IFloatingTextManager;
class IFrameEvents;
class IIlluminationManager;
class ILoadingScreen;
class ISoundController;
class ISpawnManager;
class IWorld;
class IWorldFiles;
class IWorldGenerator;
class LocalizationController;
class NotificationManager;
class ParticleManager;
class PoolManager;
class PrefsManager;
class ResourceManager;
class ScreenMaker;
class TileEntityManager;
class WeatherController;
class WorldObjects;

// The service locator. Asking for a service that start-up has not made yet throws.
// The menu's services are there from the menu's start-up on; the world, the recipes, the texts and a few more are made
// anew at each return to the menu. The game's services live from the game's start-up until its scene has gone.
class IMainInstance : public Engine::Tracked {
public:
    static constexpr int GameLoadingSteps = 4;

    virtual ~IMainInstance() = default;

    virtual IFrameEvents& GetFrameEvents() const = 0;
    virtual PrefsManager& GetPrefsManager() const = 0;
    virtual DeviceAnalyzer& GetDeviceAnalyzer() const = 0;
    virtual GameCenterController& GetGameCenterController() const = 0;
    virtual WorldObjects& GetWorldObjects() const = 0;
    virtual LocalizationController& GetLocalizationController() const = 0;
    virtual NotificationManager& GetNotificationManager() const = 0;
    virtual CraftManager& GetCraftManager() const = 0;
    virtual ILoadingScreen& GetLoadingScreen() const = 0;
    // Whether a loading screen covers the game; false before start-up has made one.
    virtual bool LoadingScreenShown() const = 0;
    virtual ISoundController& GetSoundController() const = 0;
    virtual PoolManager& GetPoolManager() const = 0;
    virtual IWorld& GetWorld() const = 0;
    // The save folder's chunk and world files, for the whole process.
    virtual IWorldFiles& GetWorldFiles() const = 0;

    virtual ResourceManager& GetResourceManager() const = 0;
    virtual IBuildManager& GetBuildManager() const = 0;
    virtual IWorldGenerator& GetWorldGenerator() const = 0;
    virtual IDropManager& GetDropManager() const = 0;
    virtual ISpawnManager& GetSpawnManager() const = 0;
    virtual TileEntityManager& GetTileEntityManager() const = 0;
    virtual DayNightTimeManager& GetDayNightManager() const = 0;
    virtual ExplosionManager& GetExplosionManager() const = 0;
    virtual CobwebManager& GetCobwebManager() const = 0;
    virtual IFloatingTextManager& GetFloatingTextManager() const = 0;
    virtual ParticleManager& GetParticleManager() const = 0;
    virtual WeatherController& GetWeatherController() const = 0;
    virtual IIlluminationManager& GetIlluminationManager() const = 0;
    virtual ScreenMaker& GetScreenMaker() const = 0;

    // A frame later the menu ends and the game scene starts to load.
    virtual void EjectMenu() = 0;
    // Ends the game at once; a frame later the workers stop, the pools are cleared and the menu starts to load.
    virtual void EjectGame() = 0;
    // Ends everything, for a fresh start in the same process. The locator is freed at the end of the frame.
    virtual void Dispose() = 0;

    // The root of every save file, and of the packaged worlds.
    virtual std::filesystem::path MobileSavePath() const = 0;
    virtual std::filesystem::path StreamingAssetsPath() const = 0;

    bool MenuInitialized() const { return _menuInitialized; }
    bool GameInitialized() const { return _gameInitialized; }
    bool TestMode() const { return _testMode; }
    void SetTestMode(bool on) { _testMode = on; }
    // The packaged world that new worlds are copied from in test mode; none for the test meadow.
    std::optional<int> TestTemplate() const { return _testTemplate; }
    void SetTestTemplate(std::optional<int> number) { _testTemplate = number; }
    bool GuideSpawn() const { return _guideSpawn; }
    void SetGuideSpawn(bool on) { _guideSpawn = on; }

    Engine::Event<> MenuInjected;
    Engine::Event<> MenuEjected;
    Engine::Event<> GameInjected;
    Engine::Event<> GameEjected;
    Engine::Event<> Disposed;
    Engine::Event<bool> ConnectionStatus;

protected:
    bool _menuInitialized = false;
    bool _gameInitialized = false;

private:
    bool _testMode = false;
    std::optional<int> _testTemplate;
    bool _guideSpawn = true;
};

} // namespace Quorvale
