/*
 * Logs the progress of the scenarios that one process plays. The constructor and destructor frame
 * the whole run, while TestStarted and TearDown frame one scenario and must be called in that
 * order, since TearDown measures from the time that TestStarted stored.
 */
#include "scenarios/runner/PlayTestBase.h"

#include "engine/base/Log.h"
#include "scenarios/runner/Scenario.h"

namespace Quorvale::Tests {
namespace {

constexpr std::string_view Fixture = "MainMenuTests";

// The console shows only the game's warnings and errors, but the runner's own lines are its log, and show too.
template <class... Args>
void Announce(fmt::format_string<Args...> format, Args&&... args)
{
    // Afterwards the threshold is set to Warning, whatever it was before.
    Log::SetConsoleThreshold(Log::Type::Info);
    Log::Info(format, std::forward<Args>(args)...);
    Log::SetConsoleThreshold(Log::Type::Warning);
}

} // namespace

PlayTestBase::PlayTestBase()
{
    Announce("Total: test classes: 1, tests {}", AllScenarios().size());
    Announce(">>> [001/001/{:03}] {}: Tests(s) started. <<<", AllScenarios().size(), Fixture);
}

PlayTestBase::~PlayTestBase()
{
    Announce(">>> [001/001/{:03}] {}: Tests(s) finished, total {} in {:.1f} second(s). <<<", AllScenarios().size(),
             Fixture, _testCounter, _totalSeconds);
}

void PlayTestBase::TestStarted(std::string_view scenario)
{
    // Only a view is kept, so the name must stay alive until TearDown has logged it.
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
    // The counter is printed twice: the third scenario of 40 gives [003/040 (001/001+003)]. The 40
    // counts all registered scenarios, even when a filter or other jobs leave this process fewer.
    const std::string line = fmt::format(">>> [{0:03}/{1:03} (001/001+{0:03})] {2}::{3}: {4}. <<<", _testCounter,
                                         AllScenarios().size(), Fixture, _currentTest, what);
    Announce("{}", line);
    _testLogger.Log(line);
}

} // namespace Quorvale::Tests
