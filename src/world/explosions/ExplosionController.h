#pragma once

#include "core/Vector2i.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Quorvale {

class IMainInstance;
class IPlayer;

// One blast: rays find the blocks it breaks, and creatures nearby are hurt by distance and cover.
class ExplosionController final {
public:
    static constexpr int RaysCount = 122;
    static constexpr float StepLength = 0.3f; // tiles

    explicit ExplosionController(IMainInstance& container) : _container(container) {}

    // Frees the controller when it is done. The causer, who may be null, is credited with the damage.
    // Nothing catches fire, whatever isFlamable says.
    void Explosion(Vector2 position, float power, bool isFlamable, IPlayer* causer);

private:
    void BlastRays(Vector2 center, float power);
    void CheckRay(Vector2 center, Vector2 end, float intensity);
    void LightTnt(Vector2i ownCell, IPlayer* causer);
    void CheckEntities(Vector2 position, float power, IPlayer* attacker);
    float EntityExposure(Vector2 entityPosition, Vector2 eye, float power) const;
    void DestroyBlocks(float power);

    IMainInstance& _container;
    std::vector<Vector2i> _destroyedBlocksPositions;
    std::vector<Vector2i> _destroyedTntBlocks;
};

} // namespace Quorvale
