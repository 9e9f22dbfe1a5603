#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class ParticleSystem;
}

// The chips that spray from the cell being dug, cut from that tile's own picture.
class TileParticle final : public Engine::Behaviour {
public:
    static TileParticle& Create();

    // While it plays, a further call only moves, re-textures and re-lights it. See TileMaterials::BlockLight.
    void PlayHit(Vector2i worldPos, const TileData& tileData, ChunkletLayer layer, Vector4 blockLight);
    void StopHit();

private:
    void Awake() override;

    Engine::ParticleSystem* _blockHit = nullptr;
};

} // namespace Quorvale
