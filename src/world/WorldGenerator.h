/*
 * Loads, shifts and unloads the row of chunks around a centre, working through the world of the
 * main instance. BuildWorld may have to wait for the game's services; _onGameInjected holds that
 * wait until LoadFirstWindow ends it.
 */
#pragma once

#include "engine/base/Connection.h"
#include "world/IWorldGenerator.h"

namespace Quorvale {

class IMainInstance;

// It makes no terrain: every chunk comes from its file.
class WorldGenerator final : public IWorldGenerator {
public:
    explicit WorldGenerator(IMainInstance& mainInstance) : _mainInstance(mainInstance) {}

    void BuildWorld(Vector1i worldCenter) override;
    // Calls onComplete, if there is one, before unpausing; with an unchanged centre that happens
    // at once.
    void RebuildForPlayer(Vector1i currentWorldCenter, Vector1i newWorldCenter,
                          std::function<void()> onComplete) override;
    void DestroyWorld(Vector1i worldCenter) override;
    void BuildX(const IEntity& player, MoveDirection moveDirection) override;
    void DestroyX(const IEntity& player, MoveDirection moveDirection) override;

private:
    void LoadFirstWindow(Vector1i worldCenter);

    IMainInstance& _mainInstance;
    Engine::Connection _onGameInjected;
};

} // namespace Quorvale
