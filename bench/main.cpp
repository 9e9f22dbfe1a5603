#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// What a figure may come to at most: its time over its baseline's, or one of its counters.
struct Goal {
    std::string_view name;
    double most;
    std::string_view counter = {};
};

constexpr Goal Goals[] = {
    {"ChunkRead", 1.5},      {"TickOf200Creatures", 3},    {"Frame", 0.5},
    {"LightLocalPass", 0.2}, {"DigToScreen", 1, "frames"},
};

// Ends with a table of each figure beside its baseline, "Frame/baseline" for "Frame" and "Frame/nightRun", and then
// each goal of those that ran beside its figure.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions their median stands for the figure, after each of them; the other aggregates (the mean,
            // the deviation, its share of the mean) are no figures of time at all.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string& name = run.run_name.function_name;
            _microseconds[name] = run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
            for (const auto& [counter, value] : run.counters)
                _counters[name + ':' + counter] = value;
        }
    }

    void Finalize() override
    {
        GetOutputStream() << fmt::format("\n{:<32}{:>16}{:>16}{:>9}\n", "", "figure (us)", "baseline (us)", "ratio");
        for (const auto& [name, time] : _microseconds) {
            if (name.ends_with("/baseline"))
                continue;
            GetOutputStream() << fmt::format("{:<32}{:>16.2f}", name, time);
            if (const auto ratio = Ratio(name))
                GetOutputStream() << fmt::format("{:>16.2f}{:>9.2f}", time / *ratio, *ratio);
            GetOutputStream() << '\n';
        }

        GetOutputStream() << fmt::format("\n{:<40}{:>9}{:>9}  within\n", "goal", "figure", "at most");
        for (const Goal& goal : Goals) {
            const std::string name(goal.name);
            std::optional<double> figure;
            if (goal.counter.empty()) {
                figure = Ratio(name);
            } else if (const auto counter = _counters.find(name + ':' + std::string(goal.counter));
                       counter != _counters.end()) {
                figure = counter->second;
            }
            if (!figure)
                continue;
            const bool within = *figure <= goal.most;
            missed += within ? 0 : 1;
            const std::string label = goal.counter.empty() ? name : fmt::format("{}, {}", name, goal.counter);
            GetOutputStream() << fmt::format("{:<40}{:>9.2f}{:>9.2f}  {}\n", label, *figure, goal.most,
                                             within ? "yes" : "NO");
        }
    }

    int missed = 0;

private:
    // The figure's time over its baseline's.
    std::optional<double> Ratio(const std::string& name) const
    {
        const auto figure = _microseconds.find(name);
        const auto baseline = _microseconds.find(name.substr(0, name.find('/')) + "/baseline");
        if (figure == _microseconds.end() || baseline == _microseconds.end())
            return std::nullopt;
        return figure->second / baseline->second;
    }

    std::map<std::string, double> _microseconds;
    std::map<std::string, double> _counters;
};

} // namespace

// Fails when a figure misses its goal.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.missed > 0) {
        fmt::print(stderr, "{} figure{} missed the goal\n", reporter.missed, reporter.missed > 1 ? "s" : "");
        return 1;
    }
}
