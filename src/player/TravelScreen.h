#pragma once

#include "core/Vector2i.h"
#include "engine/scene/Routine.h"

namespace Quorvale {

class IPlayer;

// Keeps the loading screen up while the world is rebuilt round the place of a teleport or a resurrection.
class TravelScreen final {
public:
    // Before the player sets out for the cell.
    void Show(const IPlayer& player, Vector2i destination);
    // Once the player is there. The screen lifts when the world has been drawn.
    void Finish(IPlayer& player);

private:
    Engine::RoutineHandle _finishTask;
};

} // namespace Quorvale
