#pragma once

#include "engine/scene/Behaviour.h"
#include "scenarios/developer/PerformanceCpuThreadResult.h"
#include "ui/Toolkit.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace Quorvale {

// Measures how much a calculation on the main thread slows down as more and more other threads spin.
// The window stands still during each measurement.
class PerformanceCpuThreadTester final : public Engine::Behaviour {
public:
    static constexpr std::int64_t MinTestTaskDuration = 300; // ms
    static constexpr int TestTaskAttempts = 5;

    explicit PerformanceCpuThreadTester(Engine::GameObject& object);
    ~PerformanceCpuThreadTester() override;

    // Runs so many calculations and answers the milliseconds that they took.
    static std::int64_t TestTask(std::int64_t count);
    std::function<std::int64_t(std::int64_t count)> timeTask = TestTask;

    bool TestInProgress() const { return _testInProgress; }
    int SpinningThreads() const { return static_cast<int>(_threads.size()); }
    // The most threads that cost no more than 15 % and 30 %; 0 if the last run never reached that cost.
    int RecomendedCountOfThreads() const { return _recomended.value_or(0); }
    int CriticalCountOfThreads() const { return _critical.value_or(0); }

private:
    void OnDestroy() override { StopThreads(); }

    void OnStartTestClicked();
    Engine::Routine TestRoutine();
    std::int64_t GetIterationsCount() const;
    PerformanceCpuThreadResult MakeTest(std::int64_t iterationCount);
    void JudgeSlowDown(float slowDown);
    void AddParallelThread();
    void StopThreads();
    void Log(std::string_view message);

    Ui::Text& _result;
    // Each spins until it is destroyed.
    class Spinner;
    std::vector<std::unique_ptr<Spinner>> _threads;
    bool _testInProgress = false;
    std::optional<int> _recomended;
    std::optional<int> _critical;
};

} // namespace Quorvale
