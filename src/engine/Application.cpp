#include "engine/Application.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/WorldLock.h"
#include "engine/files/Files.h"
#include "engine/files/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Toolkit.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Quorvale::Engine {
namespace {

// A stall must not fling bodies through walls, and movement divides by the frame's length.
constexpr double LongestFrame = 0.1;
constexpr double ShortestFrame = 0.001;

Application* instance = nullptr;
std::atomic<bool> playing = false;

// Every thread allocates from one heap. Chunk records and meshes are made on the workers and freed on the main thread;
// with a heap for each thread, each kept the peak of its own share, and every entry into a world held more than the
// last. Before the workers start, since a thread keeps the heap it first used.
void ShareOneHeap()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace

// The back ends, made in this order (Start) and destroyed in the opposite one.
struct Application::Systems {
    ~Systems()
    {
        toolkit.reset();
        if (graphics)
            Graphics::Stop();
    }

    // Each a step of its own, as each can hold a slow phone's page for the best part of a frame: the window system
    // starts, the window takes its canvas, then its drawing context, then the page's measure, and the toolkit fills
    // its first glyph page.
    std::vector<std::function<void()>> Start(const ApplicationOptions& options)
    {
        return {
            [this, &options] {
                Input::Reset();
                Screen::Reset();
                Screen::SetSize(options.width, options.height);
                if (!options.headless || options.offscreen)
                    window.emplace(WindowSettings{options.title, options.width, options.height, options.offscreen});
            },
            [this] {
                if (window)
                    window->Open();
            },
            [this] {
                if (window)
                    window->MakeContext();
            },
            [this] {
                if (window)
                    window->Measure();
            },
            [this, &options] {
                Graphics::Start(window ? CreateGlesDevice(!options.headless) : CreateNullDevice());
                graphics = true;
            },
            [this] { toolkit.emplace(window.has_value()); },
            [this, &options] { audio = AudioDevice::Open(options.audio, options.headless); },
        };
    }

    std::unique_ptr<AudioDevice> audio;
    std::optional<Window> window;
    bool graphics = false;
    std::optional<Ui::Toolkit> toolkit;
};

Application::Application(ApplicationOptions options) : _options(std::move(options))
{
    if (!std::filesystem::is_directory(_options.dataFolder))
        throw std::runtime_error("the game's data is not at " + _options.dataFolder.string());
    ShareOneHeap();
    Files::SetFolders(_options.persistentFolder, _options.dataFolder);
    Time::Reset();
    Preferences::Reload();
    _systems = std::make_unique<Systems>();
    for (std::function<void()>& step : _systems->Start(_options))
        _startSteps.push_back(std::move(step));
    instance = this;
    playing = true;
    if (_options.startInSteps)
        return;
    try {
        while (TakeStartStep()) {
        }
    } catch (...) {
        playing = false;
        instance = nullptr;
        throw;
    }
}

Application::~Application()
{
    const WorldLock lock;
    Log::Guard("quitting", [this] { Quitting.Raise(); });
    playing = false;
    EndLife();
    Routines::StopAll();
    SceneGraph::Instance().DestroyAllObjects();
    SceneGraph::Instance().EndFrame();
    Scenes::Reset();
    _systems.reset();
    instance = nullptr;
}

Application& Application::Instance()
{
    if (!instance)
        throw std::logic_error("The engine is not running");
    return *instance;
}

bool Application::IsPlaying()
{
    return playing;
}

void Application::WhenStarted(std::function<void()> step)
{
    if (_startSteps.empty())
        step();
    else
        _startSteps.push_back(std::move(step));
}

bool Application::TakeStartStep()
{
    if (_startSteps.empty())
        return false;
    const std::function<void()> step = std::move(_startSteps.front());
    _startSteps.pop_front();
    step();
    return true;
}

void Application::Run(std::unique_ptr<Application> application)
{
    // The frames and the end are called back, on a web page long after this returns.
    struct Pacing {
        double frameStart = Platform::Now();
        double deadline = frameStart;
        double frameLength = FixedFrame;
    };
    auto pacing = std::make_shared<Pacing>();
    std::shared_ptr<Application> owner = std::move(application);
    Platform::RunFrames(
        [app = owner.get(), pacing] {
            if (app->_quitRequested)
                return false;
            // The start's steps, one a frame, with no frame of the game between them.
            if (app->TakeStartStep()) {
                pacing->frameStart = pacing->deadline = Platform::Now();
                return !app->_quitRequested;
            }
            // A display faster than the target only skips frames; one slower gets every frame it can. A hidden page's
            // rare frames are never skipped: the first of them saves.
            const double interval = 1.0 / app->_targetFrameRate;
            if (!Platform::IsHidden() && Platform::Now() < pacing->deadline - interval / 4)
                return true;
            app->Step(std::clamp(pacing->frameLength, ShortestFrame, LongestFrame));
            pacing->deadline = std::max(pacing->deadline + interval, Platform::Now());
            Platform::WaitUntil(pacing->deadline);
            const double now = Platform::Now();
            pacing->frameLength = now - std::exchange(pacing->frameStart, now);
            return !app->_quitRequested;
        },
        [owner]() mutable { owner.reset(); });
}

void Application::Step(double seconds)
{
    const WorldUnlock unlock; // a test holds it between frames
    while (TakeStartStep()) {
    }
    _frameBegan = std::chrono::steady_clock::now();
    Time::Advance(seconds);
    ReadInput();
    Simulate();
    FrameSimulated.Raise();
    Draw();
    FrameDrawn.Raise();
    // The first frame that shows a scene: a page's cover, shown until then, can go.
    if (!_firstFrameShown && !Scenes::ActiveName().empty()) {
        _firstFrameShown = true;
        Platform::FirstFrameShown();
    }
    EndFrame();
}

void Application::ReadInput()
{
    WindowEvents events = _systems->window ? _systems->window->Poll() : WindowEvents{};
    // A window that nobody sees takes no one's touch: what it is given comes on the game's own clock, as it does with
    // no window at all, so that a hold lasts as long with pictures drawn as without.
    if (!_systems->window || _options.offscreen)
        events.time = Time::PreciseNow();
    Input::BeginFrame(events.time);
    if (events.quit)
        Quit();
    for (const bool focused : events.focusChanges) {
        const WorldLock lock;
        Log::Guard("a change of focus", [&] { FocusChanged.Raise(focused); });
    }
}

void Application::Simulate()
{
    const WorldLock lock;
    SceneGraph& scene = SceneGraph::Instance();
    _systems->toolkit->BeginFrame();
    scene.Update();
    Routines::ResumeDue();
    scene.Animate();
    scene.LateUpdate();
}

// Scene objects belong to the main thread, so the workers may have the world meanwhile.
void Application::Draw()
{
    Graphics::DrawFrame();
    if (_systems->window)
        _systems->window->Present();
}

void Application::EndFrame()
{
    const WorldLock lock;
    SceneGraph::Instance().EndFrame();
    Scenes::SwitchIfDue();
}

} // namespace Quorvale::Engine
