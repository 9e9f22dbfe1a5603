#include "app/MainInstance.h"

#include "core/Constants.h"
#include "core/Main.h"
#include "core/Utils.h"
#include "core/pools/PoolManager.h"
#include "core/threads/ThreadProcessor.h"
#include "creatures/actions/CreatureAction.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/scene/Scenes.h"
#include "items/drops/DropManager.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldFiles.h"
#include "services/ServiceSettings.h"
#include "ui/ILoadingScreen.h"
#include "ui/SaveNotice.h"

#include <utility>

namespace Quorvale {

MainInstance& MainInstance::CreateIfMissing()
{
    if (!Main::HasInstance())
        Main::SetInstance(std::make_shared<MainInstance>());
    return static_cast<MainInstance&>(Main::Instance());
}

IDropManager& MainInstance::GetDropManager() const
{
    return *_dropManager;
}

IWorldFiles& MainInstance::GetWorldFiles() const
{
    return WorldFiles::Instance();
}

void MainInstance::EjectMenu()
{
    _preparing = Engine::StartRoutine(*this, PrepareWorldDrawing());
    Utils::SkipFrames(*this, 1, [this] {
        _menuInitialized = false;
        MenuEjected.Raise();
        _poolManager->ClearMenu();
        Engine::Scenes::Load(Constants::GameScene);
    });
}

void MainInstance::EjectGame()
{
    AnnounceGameEnd();
    _leaving = Engine::StartRoutine(*this, LeaveForMenu());
}

// The save goes on behind the loading screen, which is drawn frame after frame meanwhile, so that a page answers its
// workers' file calls and the browser; where there are no threads, each frame runs a slice of it. A save that the
// workers take no further, as a browser that stops a page's worker leaves it, is given up: the player goes on to the
// menu with the last whole save, told why, and the workers are left as they are rather than waited for.
Engine::Routine MainInstance::LeaveForMenu()
{
    co_await Engine::NextFrame{};
    ThreadProcessor& threads = ThreadProcessor::Instance();
    WorkersWait wait = threads.FinishQueuedWork();
    WorkersWait::Outcome outcome = WorkersWait::Outcome::Waiting;
    while ((outcome = wait.Check(threads.Now())) == WorkersWait::Outcome::Waiting)
        co_await Engine::NextFrame{};
    if (_loadingScreen)
        _loadingScreen->Complete(LoadingScreenType::Save);
    if (outcome == WorkersWait::Outcome::Finished) {
        StopGameWork();
    } else {
        Log::Warning("The save has gone no further in {} s: the game goes on to the menu without waiting for it",
                     ThreadProcessor::LeavingSaveStall.count());
        SaveNotice::Instance().TellSaveStalled();
        StopGameWork(false);
    }
    Engine::Scenes::Load(Constants::MenuScene);
}

void MainInstance::AbortGame()
{
    AnnounceGameEnd();
    StopGameWork();
}

void MainInstance::Dispose()
{
    _menuInitialized = false;
    AbortGame();
    if (_poolManager)
        _poolManager->ClearMenu();
    Disposed.Raise();
    EndLife();
    ReleaseGameServices();
    ReleaseMenuServices();
    Main::SetInstance(nullptr);
}

bool MainInstance::LoadingScreenShown() const
{
    return _loadingScreen && _loadingScreen->IsShown();
}

std::filesystem::path MainInstance::MobileSavePath() const
{
    return PathHelper::SavePath();
}

std::filesystem::path MainInstance::StreamingAssetsPath() const
{
    return Engine::Files::DataFolder();
}

void MainInstance::AnnounceGameEnd()
{
    _gameInitialized = false;
    if (std::exchange(_gameBegun, false))
        GameEjected.Raise();
}

void MainInstance::StopGameWork(bool workersToo)
{
    _preparing.Stop();
    if (_loadingScreen)
        _loadingScreen->Complete(LoadingScreenType::PrepareDrawing);
    if (workersToo)
        ThreadProcessor::Instance().StopPool();
    if (_poolManager)
        _poolManager->ClearGame();
    CreatureAction::ClearPool();
}

void MainInstance::ReleaseGameServices()
{
    _screenMaker.Reset();
    _illuminationManager.Reset();
    _weatherController.Reset();
    _particleManager.Reset();
    _floatingTextManager.Reset();
    _cobwebManager.Reset();
    _explosionManager.Reset();
    _dayNightManager.Reset();
    _tileEntityManager.Reset();
    _spawnManager.Reset();
    _dropManager.Reset();
    _worldGenerator.Reset();
    _buildManager.Reset();
    _resourceManager.Reset();
}

void MainInstance::ReleaseMenuServices()
{
    _world.Reset();
    _poolManager.Reset();
    _soundController.Reset();
    _loadingScreen.Reset();
    _craftManager.Reset();
    _notificationManager.Reset();
    _localizationController.Reset();
    _worldObjects.Reset();
    _gameCenterController.Reset();
    _deviceAnalyzer.Reset();
    _prefsManager.Reset();
    _frameEvents.Reset();
}

Engine::Routine MainInstance::ProbeConnection()
{
    constexpr float Interval = 15;
    while (true) {
        co_await Engine::NextFrame{};
        ConnectionStatus.Raise(ServiceSettings::Current().online);
        co_await Engine::Seconds{Interval};
    }
}

} // namespace Quorvale
