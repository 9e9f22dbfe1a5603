#pragma once

#include "catalogue/cells/TileData.h"
#include "rendering/particles/ParticleController.h"

namespace Quorvale {

// A burst of chips from a tile that was struck. Once shown it needs no controller: its view returns to the pool itself.
class TileHitParticleController final : public ParticleController {
public:
    explicit TileHitParticleController(IMainInstance& container) : ParticleController(container, ParticleType::TileHit)
    {
    }

    // With no atlas to cut the chips from, the view is given back and nothing will show.
    void Init(Vector2 worldPos, const TileData& tileData, ChunkletLayer layer);
};

} // namespace Quorvale
