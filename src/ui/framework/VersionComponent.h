#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

// Writes the game's version into its object's label.
class VersionComponent final : public Engine::Behaviour {
    void Start() override;
};

} // namespace Quorvale
