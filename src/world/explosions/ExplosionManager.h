#pragma once

#include "core/Vector2i.h"
#include "engine/base/Tracked.h"
#include "world/explosions/ExplosionController.h"

#include <cstdint>
#include <deque>

namespace Quorvale {

class IMainInstance;
class IPlayer;

// Hands out explosions and burns fuses: ActivateController().Explosion(...). Main thread.
class ExplosionManager final {
public:
    static constexpr std::uint8_t TntFuseTimeInTicks = 30;
    static constexpr float TntPower = 4;

    explicit ExplosionManager(IMainInstance& container);

    // The controller is busy until its explosion is over.
    ExplosionController& ActivateController();
    void OnExploded(const ExplosionController& controller);

    // The player, who may be null, is credited with the damage.
    void FuseTnt(Vector2i worldPos, IPlayer* player, float explosionPower);

private:
    struct Slot {
        ExplosionController controller;
        bool busy = false;
    };

    IMainInstance& _container;
    std::deque<Slot> _explosionControllers;
    Engine::Tracked _game; // owns the burning fuses, until the game is left
};

} // namespace Quorvale
