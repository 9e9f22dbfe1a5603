#pragma once

#include <span>
#include <string_view>

namespace Quorvale::DeveloperScenes {

struct Scene {
    std::string_view name;
    std::string_view description;
    void (*build)();
};

std::span<const Scene> All();

// Teaches the running application these scenes. Some go on into the game, whose own scenes must be installed too.
void Install();

} // namespace Quorvale::DeveloperScenes
