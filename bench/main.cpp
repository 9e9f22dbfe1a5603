#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <map>
#include <ostream>
#include <string>

namespace {

// Ends with a table of each figure beside its baseline, "Frame/baseline" for "Frame" and "Frame/nightRun".
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            _microseconds[run.run_name.function_name] =
                run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
    }

    void Finalize() override
    {
        GetOutputStream() << fmt::format("\n{:<32}{:>16}{:>16}{:>9}\n", "", "figure (us)", "baseline (us)", "ratio");
        for (const auto& [name, time] : _microseconds) {
            if (name.ends_with("/baseline"))
                continue;
            GetOutputStream() << fmt::format("{:<32}{:>16.2f}", name, time);
            if (const auto baseline = _microseconds.find(name.substr(0, name.find('/')) + "/baseline");
                baseline != _microseconds.end())
                GetOutputStream() << fmt::format("{:>16.2f}{:>9.2f}", baseline->second, time / baseline->second);
            GetOutputStream() << '\n';
        }
    }

private:
    std::map<std::string, double> _microseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
