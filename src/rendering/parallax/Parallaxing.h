#pragma once

#include "engine/base/Handle.h"
#include "rendering/parallax/ParallaxBiomeData.h"

namespace Quorvale {

class Sky;

// All that lies behind the tiles: the sky, the layers of the player's biome, and those of the underworld.
// The camera moves it.
class Parallaxing final : public Engine::Behaviour {
public:
    static constexpr float FADE_DURATION = 0.5f;

    void Init();
    // Fades to the biome's set; a biome that has none shows the forest's.
    void SetBiome(BiomeId biomeId, Vector2 cameraPosition);
    // A forced update moves nothing sideways.
    void UpdateParallax(Vector2 cameraPosition, bool force);

    const ParallaxBiomeData* CurrentSet() const { return _currentParallaxData.Get(); }
    const ParallaxBiomeData* FadingSet() const { return _previousParallaxData.Get(); }

private:
    void LateUpdate() override;

    ParallaxBiomeData& Build(std::string_view name, BiomeId biomeId, int firstSortingOrder);
    void ReplaceParallax(BiomeId biomeId);
    Engine::Routine Fade();
    void DisposePreviousParallax();
    void Scroll(const ParallaxBiomeData& set, Vector2 cameraPosition) const;
    void CheckLimits(const ParallaxBiomeData& set, float cameraY, bool force);

    Sky* _sky = nullptr;
    ParallaxBiomeData* _hellLayers = nullptr;
    Engine::Handle<ParallaxBiomeData> _currentParallaxData;
    Engine::Handle<ParallaxBiomeData> _previousParallaxData;
    Engine::RoutineHandle _fade;
    Vector2 _lastFramePos{};
    BiomeId _biomeId = BiomeId::None;
    WorldLayer _worldLayer = WorldLayer::Undefined; // the camera's band
};

} // namespace Quorvale
