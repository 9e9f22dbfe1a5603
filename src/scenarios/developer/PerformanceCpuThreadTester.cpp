/*
 * A click starts a routine that finds a workload long enough to time, measures it as a reference,
 * then adds one spinning thread per round and measures the same workload again. Each mean is
 * compared with the reference until the critical slow-down is passed or five spinners run. The
 * spinners live in _threads, whose size doubles as the number of the round. The routine yields a
 * frame between its blocking steps, so the window can show the text written so far.
 */
#include "scenarios/developer/PerformanceCpuThreadTester.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <cmath>

namespace Quorvale {
namespace {

constexpr int MostThreads = 5;
constexpr float RecommendedSlowDown = 0.15f;
constexpr float CriticalSlowDown = 0.3f;

// Volatile at both ends, or the compiler would leave the work out.
void TestCalculation(std::uint32_t a)
{
    const volatile std::uint32_t source = a;
    [[maybe_unused]] const volatile float sink = std::sqrt(static_cast<float>(source * a));
}

} // namespace

class PerformanceCpuThreadTester::Spinner final {
public:
    Spinner() : _thread([this] { Spin(); }) {}
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;
    // The flag must be set before the join, or the join would wait forever for a loop that never
    // ends.
    ~Spinner()
    {
        _stop = true;
        _thread.join();
    }

private:
    void Spin() const
    {
        while (!_stop)
            TestCalculation(100);
    }

    // Declared before _thread because members are initialised in this order and the new thread
    // reads the flag at once.
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

// Defined here, where Spinner is a complete type, since destroying the unique_ptrs needs its
// destructor.
PerformanceCpuThreadTester::~PerformanceCpuThreadTester() = default;

void PerformanceCpuThreadTester::StopThreads()
{
    _threads.clear();
}

PerformanceCpuThreadTester::PerformanceCpuThreadTester(Engine::GameObject& object)
    : _result(Ui::Find<Ui::Text>(object, "Result"))
{
    Ui::Find<Ui::Button>(object, "StartTest").Clicked.Subscribe(*this, [this] { OnStartTestClicked(); });
}

std::int64_t PerformanceCpuThreadTester::TestTask(std::int64_t count)
{
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < count; ++i)
        TestCalculation(static_cast<std::uint32_t>(i));
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

void PerformanceCpuThreadTester::OnStartTestClicked()
{
    if (_testInProgress)
        return;
    _testInProgress = true;
    StartRoutine(TestRoutine());
}

Engine::Routine PerformanceCpuThreadTester::TestRoutine()
{
    _result.SetText("");
    _recomended.reset();
    _critical.reset();
    const std::int64_t count = GetIterationsCount();
    co_await Engine::NextFrame{};

    const float reference = MakeTest(count).Mid();
    co_await Engine::NextFrame{};

    while (SpinningThreads() < MostThreads && !_critical) {
        AddParallelThread();
        co_await Engine::NextFrame{};
        JudgeSlowDown((MakeTest(count).Mid() - reference) / reference);
        co_await Engine::NextFrame{};
    }

    Log(fmt::format("Count of threads (on {} iterations): recomended = {}, critical = {}", count,
                    RecomendedCountOfThreads(), CriticalCountOfThreads()));
    co_await Engine::NextFrame{};

    StopThreads();
    _testInProgress = false;
}

std::int64_t PerformanceCpuThreadTester::GetIterationsCount() const
{
    // If 10,000 iterations take 4 ms and 100,000 take 40, then 1,000,000 at 400 ms is the first to
    // reach 300, so rounding to whole milliseconds hardly matters.
    std::int64_t count = 10'000;
    while (timeTask(count) < MinTestTaskDuration)
        count *= 10;
    return count;
}

PerformanceCpuThreadResult PerformanceCpuThreadTester::MakeTest(std::int64_t iterationCount)
{
    std::vector<std::int64_t> durations(TestTaskAttempts);
    for (std::int64_t& duration : durations)
        duration = timeTask(iterationCount);
    PerformanceCpuThreadResult result(std::move(durations));
    Log(fmt::format("{} running: {}", SpinningThreads(), result.ToString()));
    return result;
}

void PerformanceCpuThreadTester::JudgeSlowDown(float slowDown)
{
    // The current count already costs too much, so the answer is one less: 0.2 with three spinners
    // gives 2. Only the first crossing counts here; _critical needs no such guard because setting
    // it ends the loop.
    if (!_recomended && slowDown > RecommendedSlowDown)
        _recomended = SpinningThreads() - 1;
    if (slowDown > CriticalSlowDown)
        _critical = SpinningThreads() - 1;
}

void PerformanceCpuThreadTester::AddParallelThread()
{
    _threads.push_back(std::make_unique<Spinner>());
}

void PerformanceCpuThreadTester::Log(std::string_view message)
{
    Engine::Log::Info("{}", message);
    _result.SetText(fmt::format("{}{}\n", _result.GetText(), message));
}

} // namespace Quorvale
