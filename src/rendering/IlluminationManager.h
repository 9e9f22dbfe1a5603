#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Vector2.h"
#include "rendering/IIlluminationManager.h"

#include <vector>

namespace Quorvale {

class IMainInstance;

// Hands the shaders their light sources and sparkling ores, every tick.
class IlluminationManager final : public IIlluminationManager {
public:
    // The lengths of the shaders' arrays, of the flames and of the glows each; what does not fit gives no light.
    static constexpr size_t MaxLightSources = 32;
    // A source up to this strong is a glow: the shaders mix nothing of a flame into its light.
    static constexpr float StrongestGlow = 0.5f;
    static constexpr size_t MaxOres = 64;

    // In ticks, but for the radius.
    static constexpr int ORE_LIGHTING_DURATION = 30;
    static constexpr int ORE_LIGHTING_RADIUS = 5;
    static constexpr int ORE_INACTIVITY_MIN_LIMIT = 60;
    static constexpr int ORE_INACTIVITY_MAX_LIMIT = 300;

    explicit IlluminationManager(IMainInstance& mainInstance);

    void Init(IPlayerClient& player) override;
    void UpdateEmissiveEntities(IEntity& entity, bool add) override;
    void UpdateOres(Vector2i position, bool add) override;

private:
    struct OreLightingParameters {
        Vector2i position;
        int remainingPlayTime = 0; // above 0 while it sparkles
        int remainingRestTime = 0;
    };

    void UpdateDynamicLighting();
    void UpdateOresLighting();
    void Advance(OreLightingParameters& ore);
    bool IsInView(Vector2i position) const;
    int GetOreLightingRestingTime(Vector2i position) const;

    IMainInstance& _mainInstance;
    Engine::Handle<IPlayerClient> _localPlayer;
    std::vector<Engine::Handle<IEntity>> _emissiveEntities;
    std::vector<OreLightingParameters> _ores; // those of the chunklets that are shown
    std::vector<Vector4> _shaderValues;
    std::vector<Vector4> _glows;
    Engine::Tracked _game; // owns the subscriptions
};

} // namespace Quorvale
