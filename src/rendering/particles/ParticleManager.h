#pragma once

#include "catalogue/cells/TileData.h"
#include "engine/scene/Behaviour.h"
#include "rendering/particles/ParticleController.h"

#include <vector>

namespace Quorvale {

struct SpecialBlockData;

// Runs the effects that are placed in the world, and keeps those of torches, campfires and flowers in step with the
// chunklets that are shown.
class ParticleManager final : public Engine::Behaviour {
public:
    void Init(IMainInstance& mainInstance);

    // A duration of 0 lasts until it is hidden. Null for a kind without a template.
    ParticleControllerPtr Show(Vector2 position, ParticleType type, float duration);
    // Ends the oldest effect of that kind in the position's cell, in a later task. Any thread.
    void Hide(Vector2 position, ParticleType type);
    void Move(Vector2 position, const ParticleControllerPtr& particle);
    void ShowTileHit(Vector2 position, const TileData& tile, ChunkletLayer layer);

    // The kinds that belong to a cell, and go with its chunklet.
    static bool IsBlockParticle(ParticleType type);

private:
    void OnPlayFinished(ParticleController& particle);
    void OnSpecialBlockAdded(const SpecialBlockData& block);
    void OnChunkletHidden(Vector2i worldPos);
    void OnGameEjected();
    bool IsBurningCampfire(Vector2i cell) const;

    IMainInstance* _mainInstance = nullptr;
    std::vector<ParticleControllerPtr> _particlesActive; // oldest first
    Engine::Tracked _game;                               // owns the subscriptions and the tasks
};

} // namespace Quorvale
