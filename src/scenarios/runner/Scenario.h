#pragma once

#include "engine/scene/Routine.h"

#include <source_location>
#include <string_view>
#include <vector>

// Defines a scenario, a routine that plays the real game:
//     SCENARIO(MainMenuTest_PlayPanel) { co_await ...; }
#define SCENARIO(Name) QUORVALE_SCENARIO(Name, true)
// One that is kept compiling, but neither counted nor run.
#define UNMARKED_SCENARIO(Name) QUORVALE_SCENARIO(Name, false)

#define QUORVALE_SCENARIO(Name, marked)                                                                                \
    static ::Quorvale::Engine::Routine Name();                                                                         \
    [[maybe_unused]] static const bool Name##Registered = (marked) && ::Quorvale::Tests::Register({#Name, &(Name)});   \
    static ::Quorvale::Engine::Routine Name()

namespace Quorvale::Tests {

struct Scenario {
    std::string_view name;
    Engine::Routine (*play)();
};

bool Register(Scenario scenario);
// By name.
const std::vector<Scenario>& AllScenarios();

// Both end the scenario as failed, naming the place.
[[noreturn]] void Fail(std::string_view message, std::source_location place = std::source_location::current());
void Check(bool condition, std::string_view message = "Expected: True",
           std::source_location place = std::source_location::current());

} // namespace Quorvale::Tests
