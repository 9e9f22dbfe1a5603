#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

// The cheats: the time of day, the player's switches, creatures and the quest clock.
class DebugButtons final : public Engine::Behaviour {
public:
    explicit DebugButtons(Engine::GameObject& object);
};

} // namespace Quorvale
