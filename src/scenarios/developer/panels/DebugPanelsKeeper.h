#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvale {

class IPlayerClient;

// While it exists, every player's HUD gets the debug panels. The ordinary game has none.
class DebugPanelsKeeper final : public Engine::Behaviour {
public:
    static void AddPanels(IPlayerClient& player);

private:
    void Awake() override;
};

} // namespace Quorvale
