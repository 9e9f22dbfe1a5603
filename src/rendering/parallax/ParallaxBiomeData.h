#pragma once

#include "catalogue/cells/WorldLayer.h"
#include "catalogue/ids/BiomeId.h"
#include "engine/base/Json.h"
#include "engine/scene/Behaviour.h"

#include <span>
#include <vector>

namespace Quorvale {

class CloudsParallaxElement;
class ParallaxElement;

// What a layer shows. In a cross-fade a layer takes the place of the one that showed the same.
QUORVALE_ENUM(ParallaxLayer, int, Trees, Rocks, Mountain, Sky, Underground, Clouds, Underworld);

struct ParallaxLayerData {
    ParallaxElement* element = nullptr;
    float horizontalSpeed = 1;
    WorldLayer worldLayer = WorldLayer::Surface;
    ParallaxLayer parallaxLayer = ParallaxLayer::Trees;
};

// The background of one biome, built from its file in content/parallax.
class ParallaxBiomeData final : public Engine::Behaviour {
public:
    ParallaxBiomeData(BiomeId biomeId, Engine::Json description, int firstSortingOrder)
        : _biomeId(biomeId), _description(std::move(description)), _firstSortingOrder(firstSortingOrder)
    {
    }

    BiomeId GetBiomeId() const { return _biomeId; }
    // Back to front, the clouds among them.
    std::span<const ParallaxLayerData> Layers() const { return _layers; }
    CloudsParallaxElement* Clouds() const { return _clouds; }

    void SetAlpha(float alpha);

private:
    void Awake() override;

    void AddLayer(const Engine::Json& layer);
    void AddClouds(const Engine::Json& clouds);
    void Register(const ParallaxLayerData& layer, float haze);

    BiomeId _biomeId;
    Engine::Json _description;
    int _firstSortingOrder;
    std::vector<ParallaxLayerData> _layers;
    CloudsParallaxElement* _clouds = nullptr;
};

} // namespace Quorvale
