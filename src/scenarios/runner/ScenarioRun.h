#pragma once

#include "scenarios/runner/Scenario.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Quorvale::Tests {

inline constexpr int CleanupScene = 3;

struct RunOptions {
    std::uint32_t seed = 1;
    // With a folder the game is really drawn, and a picture saved there every few seconds.
    std::filesystem::path screenshots;
    // The workers' tasks run on the main thread within their budget, as where no thread can run.
    bool noThreads = false;
};

// Plays one scenario on an engine, a virtual clock and a scratch save folder of its own, so that it neither depends
// on the others nor can touch a player's saves. Answers why it failed; a logged error is a failure.
std::optional<std::string> Play(const Scenario& scenario, const RunOptions& options);

} // namespace Quorvale::Tests
