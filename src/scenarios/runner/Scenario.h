#pragma once

#include "engine/scene/Routine.h"

#include <source_location>
#include <string_view>
#include <vector>

// Defines a scenario, a routine that plays the real game:
//     SCENARIO(MainMenuTest_PlayPanel) { co_await ...; }
#define SCENARIO(Name) QUORVALE_SCENARIO(Name, true, ::Quorvale::Tests::DefaultTimeLimit)
// One that plays longer than the others may, such as a whole night: seconds of engine time.
#define LONG_SCENARIO(Name, seconds) QUORVALE_SCENARIO(Name, true, seconds)
// One that is kept compiling, but neither counted nor run.
#define UNMARKED_SCENARIO(Name) QUORVALE_SCENARIO(Name, false, ::Quorvale::Tests::DefaultTimeLimit)

#define QUORVALE_SCENARIO(Name, marked, seconds)                                                                       \
    static ::Quorvale::Engine::Routine Name();                                                                         \
    [[maybe_unused]] static const bool Name##Registered =                                                              \
        (marked) && ::Quorvale::Tests::Register({#Name, &(Name), (seconds)});                                          \
    static ::Quorvale::Engine::Routine Name()

namespace Quorvale::Tests {

// Seconds of engine time after which a scenario has failed.
inline constexpr float DefaultTimeLimit = 120;

struct Scenario {
    std::string_view name;
    Engine::Routine (*play)();
    float timeLimit = DefaultTimeLimit;
};

bool Register(Scenario scenario);
// By name.
const std::vector<Scenario>& AllScenarios();

// Both end the scenario as failed, naming the place.
[[noreturn]] void Fail(std::string_view message, std::source_location place = std::source_location::current());
void Check(bool condition, std::string_view message = "Expected: True",
           std::source_location place = std::source_location::current());
// A figure that the scenario measured: logged, and shown whatever the console leaves out.
void Tell(std::string_view figures);

} // namespace Quorvale::Tests
