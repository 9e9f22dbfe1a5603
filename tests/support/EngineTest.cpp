#include "support/EngineTest.h"

#include "core/RandomManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Time.h"
#include "engine/base/WorldLock.h"
#include "engine/files/Files.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"

#include <cmath>

namespace Quorvale::Testing {

namespace {

// A test's body is game code, and holds the world lock as that does. The workers have it during frames.
std::optional<Engine::WorldLock> bodyLock;

} // namespace

EngineTest::EngineTest(Engine::ApplicationOptions options) : _options(std::move(options))
{
    _options.persistentFolder = scratch.Path();
    _options.dataFolder = Engine::Files::DefaultDataFolder();
    RestartEngine();
    bodyLock.emplace();
}

EngineTest::~EngineTest()
{
    bodyLock.reset();
    application.reset();
    for (const std::string& message : errors.Take())
        ADD_FAILURE() << "Logged: " << message;
}

void EngineTest::RestartEngine()
{
    RandomManager::Seed(1);
    ThreadProcessor::SetPacing(VirtualClockPacing);
    application.emplace(_options);
}

void EngineTest::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        application->Step();
}

void EngineTest::RunSeconds(float seconds)
{
    RunFrames(static_cast<int>(std::lround(seconds / Engine::Application::FixedFrame)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds)
{
    const float end = Engine::Time::Now() + seconds;
    while (!condition()) {
        if (Engine::Time::Now() >= end)
            return false;
        application->Step();
        // A drawn frame waits for the driver, as one shown on a screen does, so that what the game waits on the driver
        // for (a program linked behind a fence) comes in the frames given however busy the machine is.
        if (!_options.headless)
            Engine::Graphics::Device().Finish();
    }
    return true;
}

} // namespace Quorvale::Testing
