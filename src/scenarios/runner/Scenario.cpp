/*
 * Holds the registered scenarios and gives them their means to fail and to report figures.
 */
#include "scenarios/runner/Scenario.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fmt/core.h>
#include <stdexcept>

namespace Quorvale::Tests {
namespace {

std::vector<Scenario>& Registry()
{
    // Made on first use, because registrations run during static initialization, when the order
    // between source files isn't fixed.
    static std::vector<Scenario> scenarios;
    return scenarios;
}

} // namespace

bool Register(Scenario scenario)
{
    // Inserting at the upper bound keeps the list sorted by name without a later sort; equal names
    // stay in order of registration.
    Registry().insert(std::ranges::upper_bound(Registry(), scenario.name, {}, &Scenario::name), scenario);
    return true;
}

const std::vector<Scenario>& AllScenarios()
{
    return Registry();
}

void Fail(std::string_view message, std::source_location place)
{
    // Only the file's name is shown, without its folders.
    const std::string file = std::filesystem::path(place.file_name()).filename();
    throw std::runtime_error(fmt::format("{} ({}:{})", message, file, place.line()));
}

void Check(bool condition, std::string_view message, std::source_location place)
{
    if (!condition)
        Fail(message, place);
}

void Tell(std::string_view figures)
{
    Engine::Log::SetConsoleThreshold(Engine::Log::Type::Info);
    Engine::Log::Info("{}", figures);
    Engine::Log::SetConsoleThreshold(Engine::Log::Type::Warning);
}

} // namespace Quorvale::Tests
