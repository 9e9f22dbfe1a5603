/*
 * Moves the background layers with the camera and cross-fades from one biome's set to the next.
 * Init has to run first, since SetBiome does nothing until the underworld's layers exist. SetBiome
 * then builds the current set, UpdateParallax scrolls it by the distance from the last stored
 * camera position, and LateUpdate works out what the layers hide of each other. While a fade runs,
 * the outgoing set is kept and scrolled as well.
 */
#include "rendering/parallax/Parallaxing.h"

#include "core/Constants.h"
#include "core/Main.h"
#include "core/assets/WorldObjects.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "rendering/parallax/CloudsParallaxElement.h"
#include "rendering/parallax/Sky.h"
#include "world/light/LightController.h"
#include "world/light/LightData.h"

#include <algorithm>
#include <utility>

namespace Quorvale {
namespace {

// Puts the underworld's layers in front of a biome's set, which starts at 0; LateUpdate relies on
// this order.
constexpr int HellSortingOrder = 100;

const AssetBox& Templates()
{
    return Main::Instance().GetWorldObjects().ParallaxBox();
}
bool IsCave(WorldLayer band)
{
    return band == WorldLayer::Underground || band == WorldLayer::Caverns;
}
float BackLight(WorldLayer band)
{
    return LightController::GetLightForBack(band) / static_cast<float>(LightData::Full);
}

// The lowest and highest row of a layer. Where two bands meet, the windows of both are equally long, so that their
// pictures slide together.
Vector2 WindowOf(WorldLayer layerBand, WorldLayer cameraBand)
{
    // With the camera at the surface, the surface window is 825 to 1056 and the cave window 594 to
    // 825, both 231 rows. From a cave they are 825 to 1498 and 152 to 825, both 673.
    constexpr float WorldTop = Constants::ChunkSizeY;
    const bool inCave = IsCave(cameraBand);
    const bool inUnderworld = cameraBand == WorldLayer::Underworld;
    switch (layerBand) {
    case WorldLayer::Space: return {inUnderworld ? WorldTop : 825, WorldTop + 85};
    case WorldLayer::Surface: return {825, inCave ? 1498 : 1056};
    case WorldLayer::Underworld: return {inUnderworld ? -10 : inCave ? -521 : -683, 152};
    default: return inUnderworld ? Vector2(152, 314) : inCave ? Vector2(152, 825) : Vector2(594, 825);
    }
}

} // namespace

void Parallaxing::Init()
{
    _sky = &GetGameObject().AddComponent<Sky>();
    _hellLayers = &Build("HellLayers", BiomeId::None, HellSortingOrder);
    const float light = BackLight(WorldLayer::Underworld);
    for (const ParallaxLayerData& layer : _hellLayers->Layers())
        layer.element->SetStaticLight({light, light, 0, 0});
}

void Parallaxing::SetBiome(BiomeId biomeId, Vector2 cameraPosition)
{
    // The biome asked for is remembered even when the forest stands in for it, so asking again
    // returns here.
    if (!_hellLayers || (std::exchange(_biomeId, biomeId) == biomeId && _currentParallaxData))
        return;
    const BiomeId shown = Templates().GetAsset(EnumName(biomeId)) ? biomeId : BiomeId::Forest;
    // Two biomes without a set of their own both show the forest, and going between them must not
    // start a fade.
    if (_currentParallaxData && _currentParallaxData->GetBiomeId() == shown)
        return;

    GetGameObject().SetPosition({cameraPosition.x, 0});
    ReplaceParallax(shown);
    // New layers have no limits yet, so they are set even if the band is the same, and before
    // Scroll, which derives the height from them.
    CheckLimits(*_currentParallaxData, cameraPosition.y, true);
    Scroll(*_currentParallaxData, cameraPosition);
    for (const ParallaxLayerData& layer : _currentParallaxData->Layers()) {
        if (IsCave(layer.worldLayer))
            layer.element->SetStaticLight({BackLight(layer.worldLayer), 0, 0, 0});
    }
}

void Parallaxing::UpdateParallax(Vector2 cameraPosition, bool force)
{
    if (!_currentParallaxData || cameraPosition == _lastFramePos)
        return;
    // This makes the move zero, so that only the heights change.
    if (force)
        _lastFramePos = cameraPosition;

    // The layers' speeds are tuned for the current set being scrolled twice.
    for (const auto& set : {_currentParallaxData, _previousParallaxData, _currentParallaxData}) {
        if (!set)
            continue;
        CheckLimits(*set, cameraPosition.y, false);
        Scroll(*set, cameraPosition);
    }
    // Stored after the loop, because each Scroll measures its move from the old position.
    _lastFramePos = cameraPosition;
    GetGameObject().SetPosition({cameraPosition.x, 0});
}

// Tells each layer, from the front to the back, how much of it those before it hide.
void Parallaxing::LateUpdate()
{
    if (!_currentParallaxData)
        return;
    float hiddenBelow = ParallaxElement::Nowhere;
    const ParallaxElement* inFront = nullptr;
    // Goes from front to back: the underworld first, then the set in reverse. A layer is told the
    // height before its own top is counted, so it never hides itself. With tops at 3, 5 and 4, the
    // layers get Nowhere, 3 and 5, and the sky gets 5.
    for (const ParallaxBiomeData* set : {_hellLayers, _currentParallaxData.Get()}) {
        for (auto layer = set->Layers().rbegin(); layer != set->Layers().rend(); ++layer) {
            layer->element->SetHiddenBelow(hiddenBelow, inFront);
            hiddenBelow = std::max(hiddenBelow, layer->element->OpaqueTop());
            inFront = layer->element;
        }
    }
    _sky->SetHiddenBelow(hiddenBelow);
}

ParallaxBiomeData& Parallaxing::Build(std::string_view name, BiomeId biomeId, int firstSortingOrder)
{
    return Engine::Instantiate<ParallaxBiomeData>(name, &GetGameObject(), biomeId, Templates().GetJson(name),
                                                  firstSortingOrder);
}

void Parallaxing::ReplaceParallax(BiomeId biomeId)
{
    // A running fade uses both handles, so it stops before they change. The outgoing set is
    // destroyed before its handle is overwritten, as nothing else here would remove it.
    _fade.Stop();
    DisposePreviousParallax();
    _previousParallaxData = _currentParallaxData;
    _currentParallaxData = Build(EnumName(biomeId), biomeId, 0);
    if (CloudsParallaxElement* clouds = _currentParallaxData->Clouds())
        clouds->UpdateCloudsPositions(_previousParallaxData ? _previousParallaxData->Clouds() : nullptr);
    // The first set has nothing to fade from and shows at once.
    if (_previousParallaxData)
        _fade = StartRoutine(Fade());
}

Engine::Routine Parallaxing::Fade()
{
    for (float left = FADE_DURATION; left > 0; left -= Engine::Time::Delta()) {
        // After 0.125 of the 0.5 seconds, the old set is at 0.75 and the new one at 0.25.
        _previousParallaxData->SetAlpha(left / FADE_DURATION);
        _currentParallaxData->SetAlpha(1 - left / FADE_DURATION);
        const auto layers = _currentParallaxData->Layers();
        for (const ParallaxLayerData& fading : _previousParallaxData->Layers()) {
            // LateUpdate passes over the fading set, so the height it was last given would
            // otherwise stay in force.
            fading.element->SetHiddenBelow(ParallaxElement::Nowhere);
            const auto heir = std::ranges::find(layers, fading.parallaxLayer, &ParallaxLayerData::parallaxLayer);
            if (heir != layers.end())
                heir->element->SetPosition(fading.element->Position());
        }
        co_await Engine::NextFrame{};
    }
    DisposePreviousParallax();
    // The last pass of the loop ends short of full alpha.
    _currentParallaxData->SetAlpha(1);
}

void Parallaxing::DisposePreviousParallax()
{
    // The handle is not cleared here; later checks count on it testing false once its object is
    // gone.
    if (_previousParallaxData)
        _previousParallaxData->GetGameObject().DestroyImmediate();
}

void Parallaxing::Scroll(const ParallaxBiomeData& set, Vector2 cameraPosition) const
{
    for (const auto layers : {set.Layers(), _hellLayers->Layers()}) {
        for (const ParallaxLayerData& layer : layers)
            layer.element->Scroll(cameraPosition - _lastFramePos, cameraPosition.y, layer.horizontalSpeed);
    }
}

void Parallaxing::CheckLimits(const ParallaxBiomeData& set, float cameraY, bool force)
{
    const WorldLayer band = LayerOfRow(static_cast<int>(cameraY));
    // An undefined band leaves the limits as they are but is still stored, so the next defined one
    // counts as a change and sets them again.
    if ((std::exchange(_worldLayer, band) == band && !force) || band == WorldLayer::Undefined)
        return;
    for (const auto layers : {set.Layers(), _hellLayers->Layers()}) {
        for (const ParallaxLayerData& layer : layers) {
            const Vector2 window = WindowOf(layer.worldLayer, band);
            layer.element->SetLimits(window.x, window.y);
        }
    }
}

} // namespace Quorvale
