/*
 * Plays a scenario on an engine made for it alone. Play sets up a scratch folder and the
 * application, prepares the game, then steps frame by frame until the routine ends or an error is
 * known. Logged errors and the time limit both end up in FirstError, whose message is the result.
 */
#include "scenarios/runner/ScenarioRun.h"

#include "app/GameScenes.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "core/assets/BundleManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/files/Files.h"
#include "engine/files/TemporaryFolder.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "services/ServiceSettings.h"

#include <mutex>

namespace Quorvale::Tests {
namespace {

constexpr int FramesPerPicture = 120;
// The wall clock is set to this same moment for each run, so the dates the game sees don't depend
// on the day of the run.
constexpr std::int64_t StartOfCalendar = Engine::Time::UnixEpochTicks + 1'750'000'000 * Engine::Time::TicksPerSecond;

// The cleanup scene: after it, the menu starts the game from scratch.
class Cleaner final : public Engine::Behaviour {
    // Main is disposed of before the objects that outlive scene changes are destroyed. Without an
    // instance that first step is left out.
    void Start() override
    {
        if (Main::HasInstance())
            Main::Instance().Dispose();
        DontDestroyOnLoadManager::DestroyAll();
    }
};

// Keeps the earliest error and ignores those that follow, which are often mere consequences. The
// lock allows messages to be noted from one thread while another asks for them.
class FirstError final {
public:
    void Note(std::string message)
    {
        const std::scoped_lock lock(_mutex);
        if (!_message)
            _message = std::move(message);
    }

    std::optional<std::string> Get() const
    {
        const std::scoped_lock lock(_mutex);
        return _message;
    }

private:
    mutable std::mutex _mutex;
    std::optional<std::string> _message;
    // Declared after the mutex and the message, so it is made once they exist and is destroyed
    // before them.
    Engine::Connection _onLogged =
        Log::MessageLogged().Subscribe([this](Log::Type type, std::string_view message, std::string_view) {
            if (type >= Log::Type::Error)
                Note(std::string(message));
        });
};

void PrepareGame(const RunOptions& options)
{
    RandomManager::Seed(options.seed);
    // Without threads a task counts as long as a typical mesh, so that the work of a chunk spreads over frames.
    ThreadProcessor::SetPacing(options.noThreads ? WorkerPacing::Inline : VirtualClockPacing);
    ThreadProcessor::SetTaskClock(options.noThreads ? ThreadProcessor::CountingClock(std::chrono::microseconds(250))
                                                    : ThreadProcessor::TaskClock());
    Engine::Time::SetWallClock(StartOfCalendar);
    BundleManager::LoadAllAtOnce(); // or the first scenario of a process would start some frames later than the rest
    GameScenes::Install();
    ServiceSettings::Current().fillRewardedVideos = false;
    Engine::Scenes::Register(CleanupScene, "Cleanup", [] { Engine::Instantiate<Cleaner>("Cleaner"); });
}

void SavePicture(const Scenario& scenario, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // The name carries the engine time in whole seconds, padded to three digits: 7.2 seconds gives
    // 007.
    const std::string name = fmt::format("{}-{:03.0f}.png", scenario.name, Engine::Time::Now());
    Engine::Graphics::Screenshot().SavePng(folder / name);
}

} // namespace

std::optional<std::string> Play(const Scenario& scenario, const RunOptions& options)
{
    // Lives outside the guarded block, so it still holds the message after the application is
    // gone.
    FirstError error;
    Log::Guard(scenario.name, [&] {
        const bool drawn = !options.screenshots.empty();
        const Engine::TemporaryFolder scratch;
        Engine::Application application({.persistentFolder = scratch.Path(),
                                         .dataFolder = Engine::Files::DefaultDataFolder(),
                                         .headless = true,
                                         .offscreen = drawn});
        PrepareGame(options);
        const Engine::RoutineHandle routine = Engine::StartRoutine(application, scenario.play());
        // The error is looked at before each step, so one logged while the game was being prepared
        // ends the run without a frame.
        while (routine.IsRunning() && !error.Get()) {
            application.Step();
            // The limit is in engine time, so a slow machine doesn't use it up sooner. An error
            // noted earlier in the same frame keeps its place.
            if (Engine::Time::Now() > scenario.timeLimit)
                error.Note(fmt::format("Timed out after {} s", scenario.timeLimit));
            // Besides the regular pictures, the frame in which the scenario failed is saved too.
            if (drawn && (Engine::Time::FrameCount() % FramesPerPicture == 0 || error.Get()))
                SavePicture(scenario, options.screenshots);
        }
    });
    return error.Get();
}

} // namespace Quorvale::Tests
