#pragma once

#include "engine/Application.h"
#include "engine/files/TemporaryFolder.h"
#include "support/LoggedErrors.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace Quorvale::Testing {

// A headless engine on the baked data, a scratch save folder and a virtual clock.
// A logged error that the test did not take from `errors` fails it.
class EngineTest : public testing::Test {
protected:
    // The two folders of the options are filled in here.
    explicit EngineTest(Engine::ApplicationOptions options = {.headless = true});
    ~EngineTest() override;

    // Starts the engine again on the same save folder.
    void RestartEngine();

    void RunFrames(int count);
    void RunSeconds(float seconds);
    // Answers false if the condition does not hold within that much game time.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    LoggedErrors errors;
    Engine::TemporaryFolder scratch;
    std::optional<Engine::Application> application;

private:
    Engine::ApplicationOptions _options;
};

} // namespace Quorvale::Testing
