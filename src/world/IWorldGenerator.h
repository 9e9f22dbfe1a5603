#pragma once

#include "catalogue/cells/MoveDirection.h"
#include "core/Vector1i.h"

#include <functional>

namespace Quorvale {

class IEntity;

// Keeps the chunks around the player loaded. Centres are chunk keys. Main thread.
class IWorldGenerator {
public:
    virtual ~IWorldGenerator() = default;

    // Loads the first window and then starts the world; goes back to the menu when a chunk cannot be read.
    virtual void BuildWorld(Vector1i worldCenter) = 0;
    // Moves the window far away, then calls onComplete and resumes the clock: at once when the centres are equal.
    virtual void RebuildForPlayer(Vector1i currentWorldCenter, Vector1i newWorldCenter,
                                  std::function<void()> onComplete) = 0;
    virtual void DestroyWorld(Vector1i worldCenter) = 0;

    // After the player has stepped one chunk left or right: load the chunk ahead, unload the one behind.
    virtual void BuildX(const IEntity& player, MoveDirection moveDirection) = 0;
    virtual void DestroyX(const IEntity& player, MoveDirection moveDirection) = 0;
};

} // namespace Quorvale
