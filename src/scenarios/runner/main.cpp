/*
 * Runs the registered scenarios from the command line, in this process or in several forked ones.
 * Run filters the list, then prints it or has it played; each job claims its next scenario by
 * raising a shared index, and the results are added up in memory that all the processes share. The
 * exit code is 0 when everything passed or was listed, 1 after a failure and 2 after an exception
 * such as a wrong argument.
 */
#include "engine/base/Text.h"
#include "scenarios/runner/PlayTestBase.h"
#include "scenarios/runner/ScenarioRun.h"

#include <atomic>
#include <cstdio>
#include <fmt/core.h>
#include <fnmatch.h>
#include <map>
#include <new>
#include <span>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Quorvale;
using namespace Quorvale::Tests;

constexpr std::string_view Usage =
    "usage: bramblecot-scenarios [--list] [--filter GLOB] [--jobs N] [--seed N] [--screenshots DIR] [--no-threads]";
// Also the size of the array in Progress, so a job's number must stay below it.
constexpr int MostJobs = 64;

struct CommandLine {
    RunOptions run;
    std::string filter = "*";
    int jobs = 1;
    bool list = false;
};

// Shared between the processes of a parallel run.
struct Progress {
    std::atomic<int> next = 0;
    std::atomic<int> passed = 0;
    std::atomic<int> playing[MostJobs] = {}; // by job: the scenario's index plus one
};

CommandLine Parse(std::span<char*> arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--list") {
            line.list = true;
            continue;
        }
        if (option == "--no-threads") {
            line.run.noThreads = true;
            continue;
        }
        // The options from here on take a value, so the index moves on to it. A missing value
        // becomes empty text, which no branch accepts, and ends in the usage message.
        const std::string value = ++i < arguments.size() ? arguments[i] : "";
        // Text that is no number becomes -1, which both numeric options refuse. A seed of 0 is
        // accepted but 0 jobs are not, and 100 jobs become 64.
        const int number = Engine::Text::ParseInt(value).value_or(-1);
        if (option == "--filter" && !value.empty())
            line.filter = value;
        else if (option == "--screenshots" && !value.empty())
            line.run.screenshots = value;
        else if (option == "--jobs" && number > 0)
            line.jobs = std::min(number, MostJobs);
        else if (option == "--seed" && number >= 0)
            line.run.seed = number;
        else
            throw std::invalid_argument(std::string(Usage));
    }
    return line;
}

void Report(const Scenario& scenario, const std::optional<std::string>& failure)
{
    fmt::print("{} {}{}\n", failure ? "FAIL" : "pass", scenario.name, failure ? ": " + *failure : "");
    // Text left in the buffer would be lost if the process crashed, or copied into a child forked
    // later.
    std::fflush(stdout);
}

void PlayShare(std::span<const Scenario> scenarios, const RunOptions& options, Progress& progress, int job)
{
    PlayTestBase fixture;
    // Taking and raising the index is one atomic step, so no two jobs get the same scenario. Each
    // job stops at its first index past the end: ten scenarios and three jobs that don't crash
    // leave next at 13.
    for (int index = progress.next++; index < std::ssize(scenarios); index = progress.next++) {
        // Stored plus one because 0 stands for an idle job.
        progress.playing[job] = index + 1;
        fixture.TestStarted(scenarios[index].name);
        const auto failure = Play(scenarios[index], options);
        fixture.TearDown();
        Report(scenarios[index], failure);
        progress.passed += !failure;
        progress.playing[job] = 0;
    }
}

// A job that crashes fails its scenario and is replaced. Answers whether all jobs ended well.
bool PlayInProcesses(std::span<const Scenario> scenarios, const CommandLine& line, Progress& progress)
{
    std::map<pid_t, int> jobs;
    const auto start = [&](int job) {
        const pid_t child = fork();
        if (child == 0) {
            PlayShare(scenarios, line.run, progress, job);
            // The child must leave here, or it would return into the parent's loop and start jobs
            // itself.
            std::exit(0);
        }
        if (child > 0)
            jobs[child] = job;
    };
    for (int job = 0; job < line.jobs; ++job)
        start(job);

    bool endedWell = true;
    while (!jobs.empty()) {
        int status = 0;
        // Waits for whichever child ends next. The extracted node tells which job it had, and is
        // empty for an unknown process.
        const auto ended = jobs.extract(wait(&status));
        endedWell &= status == 0;
        // Reads and clears the mark at once. Only a job that ended in the middle of a scenario is
        // replaced; the replacement goes on with the next unclaimed index, so the crashed scenario
        // isn't repeated.
        if (const int playing = ended ? progress.playing[ended.mapped()].exchange(0) : 0) {
            Report(scenarios[playing - 1], "its process crashed");
            start(ended.mapped());
        }
    }
    return endedWell;
}

int Run(const CommandLine& line)
{
    std::vector<Scenario> scenarios = AllScenarios();
    std::erase_if(scenarios, [&](const Scenario& scenario) {
        // fnmatch answers 0 for a match, so what differs from 0 is erased.
        return fnmatch(line.filter.c_str(), std::string(scenario.name).c_str(), 0) != 0;
    });
    if (line.list) {
        for (const Scenario& scenario : scenarios)
            fmt::print("{}\n", scenario.name);
        return 0;
    }
    if (scenarios.empty())
        throw std::invalid_argument("no scenario matches " + line.filter);

    // Mapped before any fork, so that parent and children see the same counters and not copies.
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw std::bad_alloc();
    Progress& progress = *new (shared) Progress;
    bool endedWell = true;
    if (line.jobs == 1)
        PlayShare(scenarios, line.run, progress, 0);
    else
        endedWell = PlayInProcesses(scenarios, line, progress);

    // Whatever didn't pass counts as failed, including scenarios that no job got to play.
    const auto failed = std::ssize(scenarios) - progress.passed;
    fmt::print("{} passed, {} failed\n", progress.passed.load(), failed);
    return failed == 0 && endedWell ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(Parse({argv + 1, argv + argc}));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }
}
