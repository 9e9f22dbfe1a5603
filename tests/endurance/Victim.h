#pragma once

#include "scenarios/developer/SavingDrill.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace Quorvale::Testing {

// The game's own program, with no display, playing its saving drill until it is killed.
class Victim final {
public:
    using Activity = SavingDrill::Activity;
    using Report = SavingDrill::Report;

    // What it writes to the console goes into the file.
    Victim(const std::filesystem::path& saveFolder, const std::filesystem::path& console);
    Victim(const Victim&) = delete;
    ~Victim();

    // Waits for the next report; nothing once the process has ended and all are read.
    std::optional<Report> Listen();
    // False when it had ended by itself.
    bool Kill();

private:
    pid_t _process = 0;
    std::FILE* _reports = nullptr;
};

} // namespace Quorvale::Testing
