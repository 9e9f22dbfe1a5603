#pragma once

#include "bake/Context.h"

#include <string_view>
#include <vector>

namespace Quorvale::Bake {

struct Step {
    std::string_view name;
    // The content and the code whose change makes the step run again, relative to the project.
    std::vector<Path> inputs;
    void (*run)(const Context&);
};

// In the order in which they run.
std::vector<Step> AllSteps();

} // namespace Quorvale::Bake
