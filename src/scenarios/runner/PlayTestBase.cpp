#include "scenarios/runner/PlayTestBase.h"

#include "engine/base/Log.h"
#include "scenarios/runner/Scenario.h"

namespace Quorvale::Tests {
namespace {

constexpr std::string_view Fixture = "MainMenuTests";

} // namespace

PlayTestBase::PlayTestBase()
{
    Log::Info("Total: test classes: 1, tests {}", AllScenarios().size());
    Log::Info(">>> [001/001/{:03}] {}: Tests(s) started. <<<", AllScenarios().size(), Fixture);
}

PlayTestBase::~PlayTestBase()
{
    Log::Info(">>> [001/001/{:03}] {}: Tests(s) finished, total {} in {:.1f} second(s). <<<", AllScenarios().size(),
              Fixture, _testCounter, _totalSeconds);
}

void PlayTestBase::TestStarted(std::string_view scenario)
{
    _currentTest = scenario;
    _started = Clock::now();
    ++_testCounter;
    LogProgress("Test started");
}

void PlayTestBase::TearDown()
{
    const double seconds = std::chrono::duration<double>(Clock::now() - _started).count();
    _totalSeconds += seconds;
    LogProgress(fmt::format("Test finished in {:.1f} second(s)", seconds));
}

void PlayTestBase::LogProgress(std::string_view what) const
{
    const std::string line = fmt::format(">>> [{0:03}/{1:03} (001/001+{0:03})] {2}::{3}: {4}. <<<", _testCounter,
                                         AllScenarios().size(), Fixture, _currentTest, what);
    Log::Info("{}", line);
    _testLogger.Log(line);
}

} // namespace Quorvale::Tests
