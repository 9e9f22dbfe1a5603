#pragma once

#include "scenarios/runner/TestLogger.h"

#include <chrono>
#include <string_view>

namespace Quorvale::Tests {

// Counts and times the scenarios that one process plays, and logs their progress. They all form one fixture.
class PlayTestBase final {
public:
    PlayTestBase();
    ~PlayTestBase();

    void TestStarted(std::string_view scenario);
    void TearDown();

private:
    using Clock = std::chrono::steady_clock;

    void LogProgress(std::string_view what) const;

    TestLogger _testLogger;
    std::string_view _currentTest;
    Clock::time_point _started;
    double _totalSeconds = 0;
    int _testCounter = 0;
};

} // namespace Quorvale::Tests
