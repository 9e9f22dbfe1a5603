#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

// Once a second, has the player's chunk lit anew and tells the LightPerfReporter how long the worker took.
class LightPassTimer final : public Engine::Behaviour {
    void Start() override;
};

} // namespace Quorvale
