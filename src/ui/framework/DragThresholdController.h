#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

// Makes a drag need at least as much finger travel on a dense screen as on an ordinary one.
class DragThresholdController final : public Engine::Behaviour {
    void Start() override;
};

} // namespace Quorvale
