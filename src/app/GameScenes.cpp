/*
 * Carries the program from splash to menu to game and winds it down when it quits. Each scene is
 * registered with a callback that creates one object, whose behaviour starts the scene's set-up.
 * The menu and the game work on the same MainInstance, made by whichever asks first. Quitting
 * saves a world in play, then takes down the scene, the services and the analytics, in that order.
 */
#include "app/GameScenes.h"

#include "app/MainInstance.h"
#include "core/Constants.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/assets/BundleManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Scenes.h"
#include "rendering/CameraController.h"
#include "services/AdvertisingController.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceSettings.h"
#include "ui/ILoadingScreen.h"
#include "world/IWorld.h"

#include <utility>

namespace Quorvale {
namespace {

namespace Scenes = Engine::Scenes;

constexpr int TargetFrameRate = 60;

// Each test guards the next: the instance must exist before it is asked about the game, and the
// game must be set up before its world is asked.
bool WorldIsInPlay()
{
    return Main::HasInstance() && Main::Instance().GameInitialized() && Main::Instance().GetWorld().WorldBuilded();
}

class SplashScreenScene final : public Engine::Behaviour {
    void Awake() override { AnalyticsManager::Instance().Init(); }
    void Start() override { Scenes::Load(Constants::MenuScene, true); }

    void Update() override
    {
        // The menu loads behind the splash and may take over once its progress reaches 0.9; at
        // 0.89 the splash stays another frame.
        if (Scenes::LoadProgress() >= 0.9f)
            Scenes::AllowActivation();
    }
};

class MenuInitializer final : public Engine::Behaviour {
    void Start() override { StartRoutine(Initialize()); }

    static Engine::Routine Initialize()
    {
        Engine::Application::Instance().SetTargetFrameRate(TargetFrameRate);
        co_await BundleManager::Init();
        co_await BundleManager::LoadAllBundleHeadersAsync();

        ThreadProcessor::Instance().StarPool();
        MainInstance& main = MainInstance::CreateIfMissing();
        co_await main.InitializeMenu();

        AnalyticsManager::Instance().SendSceneLoaded(Scenes::ActiveName(), Engine::Time::Now());
        AdvertisingController::Instance().Init(true, true, true, true);
        main.GetFrameEvents().Unpause();
        main.GetLoadingScreen().UpdateProgress(LoadingScreenType::Blocker);
    }
};

class GameInitializer final : public Engine::Behaviour {
    void Awake() override { CameraController::Create(); }

    void Start() override
    {
        // Subscribed before the set-up starts, so a change of focus may come while there is no
        // world yet; OnFocusChanged then ignores it.
        Engine::Application::Instance().FocusChanged.Subscribe(*this,
                                                               [this](bool focused) { OnFocusChanged(focused); });
        StartRoutine(Initialize());
    }

    // A hidden page still gets a frame now and then, and a phone's browser may close it unasked: the world stands
    // still until it is seen again, and is saved whole. A window that merely loses the focus writes the record only.
    void OnFocusChanged(bool focused)
    {
        if (!WorldIsInPlay())
            return;
        IFrameEvents& clock = Main::Instance().GetFrameEvents();
        if (focused) {
            // Focus reported while the page is still hidden changes nothing: the clock stays
            // stopped and both flags are kept.
            if (Engine::Platform::IsHidden())
                return;
            // Only a stop made here is undone: if the clock was already paused when the page hid,
            // the flag is false and the clock stays paused.
            if (std::exchange(_stoppedWhileHidden, false) && clock.Paused())
                clock.Unpause();
            _savedWhileHidden = false;
            return;
        }
        IWorld& world = Main::Instance().GetWorld();
        world.UpdateWaterInWorldData();
        // The page says that it is hidden, and its window that it lost the focus: one save for both.
        if (!Engine::Platform::IsHidden() || std::exchange(_savedWhileHidden, true))
            return;
        if (!clock.Paused()) {
            clock.Pause();
            _stoppedWhileHidden = true;
        }
        world.Save([] { Log::Info("The world is saved while the page is hidden"); });
    }

    bool _stoppedWhileHidden = false; // the clock was running when the page was hidden
    // Set at the first loss of focus seen with the page hidden, so that a second one does not save
    // again. A loss while the page still shows leaves it false, and the hiding that follows does
    // save.
    bool _savedWhileHidden = false;

    static Engine::Routine Initialize()
    {
        Engine::Application::Instance().SetTargetFrameRate(TargetFrameRate);
        co_await MainInstance::CreateIfMissing().InitializeGame();
        AnalyticsManager::Instance().SendSceneLoaded(Scenes::ActiveName(), Engine::Time::Now());
    }
};

template <class Initializer>
void RegisterScene(int index, const std::string& name)
{
    // The callback keeps its own copy of the name, as it may run after the caller's string is
    // gone; "Menu" gives an object named "MenuInitializer".
    Scenes::Register(index, name,
                     [name] { Engine::GameObject::Create(name + "Initializer").AddComponent<Initializer>(); });
}

// The scene goes before the services, which its objects may use to the last.
void SaveAndEndGame()
{
    if (WorldIsInPlay())
        Log::Guard("saving before quitting", [] { Main::Instance().GetWorld().ExitWorld(nullptr, [] {}); });
    if (Main::HasInstance()) {
        // An instance exists here, so CreateIfMissing makes nothing and just gives the concrete
        // type that declares AbortGame. Dispose aborts once more below, which raises no second
        // GameEjected.
        MainInstance::CreateIfMissing().AbortGame();
        Engine::SceneGraph::Instance().DestroySceneObjects();
        Engine::SceneGraph::Instance().EndFrame();
        Main::Instance().Dispose();
    }
    // Outside the test above, since the splash starts the analytics before the menu makes a
    // MainInstance.
    AnalyticsManager::Instance().Shutdown();
    DontDestroyOnLoadManager::DestroyAll();
}

} // namespace

void GameScenes::Install()
{
    ServiceSettings::Reload();
    RegisterScene<SplashScreenScene>(Constants::SplashScene, "Splash");
    RegisterScene<MenuInitializer>(Constants::MenuScene, "Menu");
    RegisterScene<GameInitializer>(Constants::GameScene, "Game");

    Engine::Application& application = Engine::Application::Instance();
    application.Quitting.Subscribe(application, SaveAndEndGame);
    Log::MessageLogged().Subscribe(application, [](Log::Type type, std::string_view message, std::string_view origin) {
        if (type >= Log::Type::Error)
            AnalyticsManager::Instance().SendError(type, message, origin);
    });
}

} // namespace Quorvale
