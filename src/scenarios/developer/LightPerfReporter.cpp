/*
 * Collects timings by name and prints them on an overlay. AddResult may be called from a worker
 * while LateUpdate rebuilds the text on the main thread, so resultsMutex guards each use of the
 * table. The table and the switch belong to no overlay and outlive the one that shows them.
 */
#include "scenarios/developer/LightPerfReporter.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/core.h>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvale {
namespace {

// The running sums of one name; the average is worked out when the report is made.
struct Timing {
    std::string name;
    std::int64_t total = 0;
    std::int64_t count = 0;
    std::int64_t last = 0;
};

std::mutex resultsMutex;
std::vector<Timing> results; // oldest name first
// Not covered by the mutex: it belongs to the main thread.
bool isCpp = false;

double Milliseconds(std::int64_t ticks)
{
    // A millisecond is 10,000 ticks of 100 ns, so 25,000 ticks give 2.5.
    return static_cast<double>(ticks) / 10'000;
}

std::string Report()
{
    const std::scoped_lock lock(resultsMutex);
    std::string text;
    // The count is at least 1, since AddResult inserts and counts under one lock. The average is
    // cut to whole ticks before it becomes milliseconds.
    for (const Timing& timing : results)
        text += fmt::format("{}:\n-Avarage time: {}ms\n-Last time: {}ms\n", timing.name,
                            Milliseconds(timing.total / timing.count), Milliseconds(timing.last));
    return text;
}

} // namespace

LightPerfReporter::LightPerfReporter(Engine::GameObject& object)
    : _isCppLabel(Ui::Find<Ui::Text>(object, "IsCpp/Text")), _logWindow(Ui::Find<Ui::Text>(object, "LogWindow"))
{
    Ui::Find<Ui::Button>(object, "IsCpp").Clicked.Subscribe(*this, [] { isCpp = !isCpp; });
    Ui::Find<Ui::Button>(object, "ClearStat").Clicked.Subscribe(*this, [] {
        const std::scoped_lock lock(resultsMutex);
        results.clear();
    });
}

void LightPerfReporter::AddResult(std::string_view paramName, std::int64_t ticksElapsed)
{
    const std::scoped_lock lock(resultsMutex);
    auto timing = std::ranges::find(results, paramName, &Timing::name);
    // An unknown name goes in at the end, which keeps the oldest first. After a clear, names come
    // back in the order their next results arrive.
    if (timing == results.end())
        timing = results.insert(timing, {.name = std::string(paramName)});
    timing->total += ticksElapsed;
    ++timing->count;
    timing->last = ticksElapsed;
}

bool LightPerfReporter::IsCpp()
{
    return isCpp;
}

void LightPerfReporter::LateUpdate()
{
    _isCppLabel.SetText(isCpp ? "C++" : "Ref");
    _logWindow.SetText(Report());
}

} // namespace Quorvale
