#pragma once

#include "engine/scene/Routine.h"
#include "entities/EntityController.h"
#include "items/drops/ItemGO.h"

namespace Quorvale {

class Drop;

// Shows a drop, and throws it out of the cell it was born in.
class ItemController final : public EntityController<ItemGO> {
public:
    ItemController(Drop& drop, IMainInstance& mainInstance);

    // Bursts out towards a free neighbouring cell; does nothing when walled in.
    void Fly();
    void StopFlying() { _flyTask.Stop(); }
    bool IsFlying() const { return _flyTask.IsRunning(); }

    // The burst ran into something; true when it ended in lava.
    Engine::Event<bool> MovementFinished;

private:
    void OnGOLoaded() override;
    void OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell) override;
    Engine::Routine Burst(float angle);

    Drop& _drop;
    Engine::RoutineHandle _flyTask;
};

} // namespace Quorvale
