/*
 * Builds a biome's background from its JSON description, one child object per layer with the
 * clouds slotted in between. Register gives each element its material, haze and sorting order and
 * adds it to the list that SetAlpha later walks. The sorting order comes from the length of that
 * list, so the order of the calls in Awake decides what lies in front of what.
 */
#include "rendering/parallax/ParallaxBiomeData.h"

#include "engine/scene/GameObject.h"
#include "rendering/parallax/CloudsParallaxElement.h"
#include "rendering/parallax/ParallaxOffsetElement.h"
#include "rendering/parallax/SceneryParallaxElement.h"

#include <algorithm>

namespace Quorvale {
namespace {

WorldLayer ReadBand(const Engine::Json& band)
{
    using enum WorldLayer;
    constexpr std::pair<std::string_view, WorldLayer> Names[] = {{"Space", Space},
                                                                 {"Surface", Surface},
                                                                 {"Underground", Underground},
                                                                 {"Caverns", Caverns},
                                                                 {"Underworld", Underworld}};
    for (const auto& [name, layer] : Names) {
        // A layer that names no band counts as Surface, while an unknown name ends in the failure
        // below.
        if (name == band.AsString("Surface"))
            return layer;
    }
    band.Fail("no such band");
}

} // namespace

void ParallaxBiomeData::Awake()
{
    const std::vector<Engine::Json> layers = _description["layers"].Elements();
    const Engine::Json clouds = _description["clouds"];
    // With four layers, a value of 2 puts the clouds after the second, and 9 is cut to 4, which
    // puts them last.
    const auto cloudsAfter = std::min<size_t>(clouds["after"].AsInt(), layers.size());
    // Runs one step past the last layer, so that clouds can still come after it.
    for (size_t i = 0; i <= layers.size(); ++i) {
        if (i == cloudsAfter && !clouds.IsNull())
            AddClouds(clouds);
        if (i < layers.size())
            AddLayer(layers[i]);
    }
}

void ParallaxBiomeData::AddLayer(const Engine::Json& layer)
{
    auto& object = Engine::GameObject::Create(layer["picture"].AsString(), &GetGameObject());
    ParallaxElement* element = nullptr;
    if (layer["scrollsTexture"].AsBool())
        element = &object.AddComponent<ParallaxOffsetElement>(layer);
    else
        element = &object.AddComponent<SceneryParallaxElement>(layer);
    Register({element, layer["speed"].AsFloat(1), ReadBand(layer["band"]), layer["shows"].AsEnum<ParallaxLayer>()},
             layer["haze"].AsFloat());
}

void ParallaxBiomeData::AddClouds(const Engine::Json& clouds)
{
    // The clouds are kept by their own type as well, since the list of layers knows them only as a
    // ParallaxElement.
    _clouds = &Engine::GameObject::Create("Clouds", &GetGameObject()).AddComponent<CloudsParallaxElement>(clouds);
    // Unlike other layers, clouds have a fixed band, and a haze of 1 rather than 0 when none is
    // given.
    Register({_clouds, clouds["speed"].AsFloat(1), WorldLayer::Surface, ParallaxLayer::Clouds},
             clouds["haze"].AsFloat(1));
}

void ParallaxBiomeData::Register(const ParallaxLayerData& layer, float haze)
{
    const bool isUnderTheSky = layer.worldLayer == WorldLayer::Surface || layer.worldLayer == WorldLayer::Space;
    layer.element->SetSharedMaterial(Engine::Material::Load(isUnderTheSky ? "Scenery" : "Backdrop"));
    // The haze differs from layer to layer, so it goes to the element's own material and not to
    // the shared one set above.
    layer.element->OwnMaterial().SetFloat("_Haze", haze);
    layer.element->SetSortingLayer(Engine::SortingLayer::Parallax);
    // Read before the layer is added, so the first gets _firstSortingOrder itself and the third
    // gets 2 more.
    layer.element->SetSortingOrder(_firstSortingOrder + std::ssize(_layers));
    _layers.push_back(layer);
}

void ParallaxBiomeData::SetAlpha(float alpha)
{
    for (const ParallaxLayerData& layer : _layers)
        layer.element->SetAlpha(alpha);
}

} // namespace Quorvale
