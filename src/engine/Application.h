#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/base/Event.h"
#include "engine/base/Tracked.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Quorvale::Engine {

struct ApplicationOptions {
    std::string title;
    std::filesystem::path persistentFolder;
    std::filesystem::path dataFolder;
    int width = 1280;
    int height = 720;
    // Without a window the null back ends draw and play nothing, and everything else runs the same.
    bool headless = false;
    // Draws for real into a window that nobody sees and that needs no display; if headless, only for screenshots.
    bool offscreen = false;
    AudioOutput audio = AudioOutput::Automatic;
    // The systems are made one by one, each in a frame of its own, rather than all in the constructor: a web page has
    // its turn between them, and its splash keeps moving.
    bool startInSteps = false;
};

// Starts the engine, runs its frames and leaves nothing behind. One exists at a time, on the main thread.
// As an owner it outlives every scene.
class Application final : public Tracked {
public:
    static constexpr double FixedFrame = 1.0 / 60;

    // Throws, with one line for the user, when the data folder or the display is missing.
    explicit Application(ApplicationOptions options);
    ~Application();

    static Application& Instance();
    static bool IsPlaying();

    const ApplicationOptions& Options() const { return _options; }

    // Runs once the systems are all made, in a frame of its own when they are made in steps; at once if they are.
    void WhenStarted(std::function<void()> step);

    // Runs frames by the real clock until the application is asked to quit, then destroys it. On a web page this
    // returns at once, and the page's own loop runs the frames and ends the application.
    static void Run(std::unique_ptr<Application> application);
    // Runs one frame of the given length, taking no real time over it.
    void Step(double seconds = FixedFrame);

    // By the real clock, since the frame under way began.
    std::chrono::nanoseconds FrameWorkSoFar() const { return std::chrono::steady_clock::now() - _frameBegan; }

    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    Event<bool> FocusChanged;
    // After the game code of a frame, before it is drawn; the world lock is not held.
    Event<> FrameSimulated;
    // Once it is drawn, before the frame ends and its scene switch; the world lock is not held.
    Event<> FrameDrawn;
    // Once, before the scene is destroyed, with the world lock held.
    Event<> Quitting;

private:
    struct Systems;

    // Makes the next of the start's steps; false when none was left.
    bool TakeStartStep();
    void ReadInput();
    void Simulate();
    void Draw();
    void EndFrame();

    ApplicationOptions _options;
    std::unique_ptr<Systems> _systems;
    std::deque<std::function<void()>> _startSteps;
    bool _firstFrameShown = false;
    std::chrono::steady_clock::time_point _frameBegan;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
};

} // namespace Quorvale::Engine
