/*
 * Runs the game as a child process that can be killed at any moment, and reads its reports through
 * a pipe. The constructor forks and starts the program, its standard output on the pipe and its
 * standard error in the console file. Listen picks the reports out of the lines, Kill ends and
 * reaps the child, and the destructor does so for one not yet killed.
 */
#include "endurance/Victim.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace Quorvale::Testing {
namespace {

// Must directly follow the failed call, before another one changes errno.
[[noreturn]] void Fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// SDL's window that needs no display, and no sound device.
std::vector<std::string> Environment()
{
    // Placed before the inherited variables, so that a lookup that takes the first match finds
    // these.
    std::vector<std::string> variables{"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    return variables;
}

// The pointers lead into the texts, which must outlive them unchanged; execve needs the null at
// the end.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Victim::Victim(const std::filesystem::path& saveFolder, const std::filesystem::path& console)
{
    // All made before the fork, since the child may call only what is safe in a signal handler.
    std::vector<std::string> arguments{BRAMBLECOT_PROGRAM,  "--scene",  "Drill",  "--save-dir",
                                       saveFolder.string(), "--window", "480x320"};
    std::vector<std::string> variables = Environment();
    const auto argv = Pointers(arguments);
    const auto envp = Pointers(variables);
    const int log = open(console.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    int ends[2];
    if (log < 0 || pipe2(ends, O_CLOEXEC) != 0)
        Fail("Cannot start the victim");
    _process = fork();
    if (_process < 0)
        Fail("Cannot start the victim");
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (dup2(ends[1], STDOUT_FILENO) >= 0 && dup2(log, STDERR_FILENO) >= 0)
            execve(argv[0], argv.data(), envp.data());
        // Reached only when the start failed. Unlike exit, it runs none of the handlers and
        // flushes none of the buffers copied from the parent.
        _exit(127);
    }
    close(log);
    // While the parent held this end open, Listen would never see the end of the stream.
    close(ends[1]);
    _reports = fdopen(ends[0], "r");
}

Victim::~Victim()
{
    if (_process > 0)
        Kill();
    std::fclose(_reports);
}

std::optional<Victim::Report> Victim::Listen()
{
    char* line = nullptr;
    std::size_t size = 0;
    std::optional<Report> report;
    // Lines that are no report are skipped.
    while (!report && getline(&line, &size, _reports) > 0)
        report = Report::FromLine(line);
    std::free(line);
    return report;
}

bool Victim::Kill()
{
    int status = 0;
    kill(_process, SIGKILL);
    // Clears _process, so that the destructor does not signal an id that may by then belong to
    // another process.
    waitpid(std::exchange(_process, 0), &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace Quorvale::Testing
