/*
 * Keeps lists of glowing entities and of ores, and on each tick turns them into vectors of
 * position, strength and radius for the shaders. Entities are split by strength into flames and
 * glows, while each ore runs its own cycle of rest and sparkle. Ores enter when the world reports
 * them and leave with their chunklet. Init ties this work to one game, and leaving the game ends
 * it.
 */
#include "rendering/IlluminationManager.h"

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "engine/graphics/ShaderValues.h"
#include "player/IPlayerClient.h"
#include "rendering/CameraController.h"
#include "rendering/SpecialBlockData.h"
#include "rendering/particles/ParticleManager.h"
#include "world/IWorld.h"

#include <algorithm>
#include <limits>

namespace Quorvale {
namespace {

constexpr int RestTicksPerTile = 30;

// The count goes out under the array's name with "Count" added, as in "_OresCount". It is separate
// from the span's size because the constructor sends full arrays of which 0 entries are in use.
void Publish(const std::string& name, std::span<const Vector4> values, size_t count)
{
    Engine::ShaderGlobals().SetVectorArray(name, values);
    Engine::ShaderGlobals().SetInt(name + "Count", static_cast<int>(count));
}

} // namespace

IlluminationManager::IlluminationManager(IMainInstance& mainInstance) : _mainInstance(mainInstance)
{
    const Vector4 unused(-std::numeric_limits<float>::infinity());
    Publish("_LightSources", std::vector(MaxLightSources, unused), 0);
    Publish("_Glows", std::vector(MaxLightSources, unused), 0);
    Publish("_Ores", std::vector(MaxOres, unused), 0);
}

void IlluminationManager::Init(IPlayerClient& player)
{
    // Drops the subscriptions of an earlier Init, which would otherwise make every ore advance
    // twice a tick.
    _game.EndLife();
    _localPlayer = player;

    _mainInstance.GetFrameEvents().OnTick.Subscribe(_game, [this](std::int64_t) {
        UpdateDynamicLighting();
        UpdateOresLighting();
    });
    _mainInstance.GetWorld().SpecialBlocksAdded.Subscribe(_game, [this](const std::vector<SpecialBlockData>& blocks) {
        for (const SpecialBlockData& block : blocks) {
            if (block.type == SpecialBlockType::Ore)
                UpdateOres(block.position, true);
        }
    });
    _mainInstance.GetWorld().ChunkletActivated.Subscribe(_game, [this](Vector2i chunklet, bool shown) {
        if (!shown)
            std::erase_if(_ores,
                          [&](const auto& ore) { return Helper::WorldToChunkletPosition(ore.position) == chunklet; });
    });
    _mainInstance.GameEjected.Subscribe(_game, [this] {
        // This also ends the subscription that is running here; the next Init starts afresh.
        _game.EndLife();
        _localPlayer.Reset();
    });
}

void IlluminationManager::UpdateEmissiveEntities(IEntity& entity, bool add)
{
    // Adding does not look for repeats, so an entity added twice shines twice, but one removal
    // takes out both entries. Removal also sweeps out entities that no longer exist.
    if (add)
        _emissiveEntities.emplace_back(entity);
    else
        std::erase_if(_emissiveEntities, [&](const auto& source) { return !source || source == &entity; });
    // Puts the last light out at once instead of on the next tick.
    if (_emissiveEntities.empty()) {
        Publish("_LightSources", {}, 0);
        Publish("_Glows", {}, 0);
    }
}

void IlluminationManager::UpdateOres(Vector2i position, bool add)
{
    // A new ore starts at rest, with a random wait, so ores that appear together do not sparkle in
    // step.
    if (add)
        _ores.push_back({.position = position, .remainingRestTime = GetOreLightingRestingTime(position)});
    else if (const auto ore = std::ranges::find(_ores, position, &OreLightingParameters::position); ore != _ores.end())
        _ores.erase(ore);
}

void IlluminationManager::UpdateDynamicLighting()
{
    _shaderValues.clear();
    _glows.clear();
    for (const auto& entity : _emissiveEntities) {
        if (!entity)
            continue;
        // A source of 0.5 is still a glow, one of 0.6 a flame. The vector holds the centre in x
        // and y, then intensity, then radius.
        const float intensity = entity->LightIntensity();
        (intensity <= StrongestGlow ? _glows : _shaderValues)
            .emplace_back(entity->GetBounds().center, intensity, entity->LightRadius());
    }
    Publish("_LightSources", _shaderValues, _shaderValues.size());
    Publish("_Glows", _glows, _glows.size());
}

void IlluminationManager::UpdateOresLighting()
{
    // This buffer is shared with UpdateDynamicLighting, which has published its values by now.
    _shaderValues.clear();
    for (OreLightingParameters& ore : _ores) {
        Advance(ore);
        // It swells over the first sixth of its time and fades over the rest; one that shows nothing costs nothing.
        const float strength = static_cast<float>(ore.remainingPlayTime) / ORE_LIGHTING_DURATION;
        // With 30 ticks left the result is 0, with 29 about 0.19, with 25 it peaks at about 0.83,
        // with 15 it is 0.5. A resting ore has strength 0 and is left out.
        const float swell = std::min((1 - strength) * 6, 1.0f) * strength;
        if (swell > 0)
            _shaderValues.emplace_back(ore.position.ToVector2(), swell, ORE_LIGHTING_RADIUS);
    }
    Publish("_Ores", _shaderValues, _shaderValues.size());
}

// One tick of the cycle. A sparkle that runs out hides its particles and falls through to a new
// rest; a rest that runs out starts a sparkle if the ore is in view, and otherwise falls through
// to another rest. An ore off the screen thus shows no particles and asks again later.
void IlluminationManager::Advance(OreLightingParameters& ore)
{
    if (ore.remainingPlayTime > 0) {
        if (--ore.remainingPlayTime > 0)
            return;
        _mainInstance.GetParticleManager().Hide(ore.position.ToVector2(), ParticleType::OreSparkles);
    } else if (--ore.remainingRestTime > 0) {
        return;
    } else if (IsInView(ore.position)) {
        ore.remainingPlayTime = ORE_LIGHTING_DURATION;
        _mainInstance.GetParticleManager().Show(ore.position.ToVector2(), ParticleType::OreSparkles,
                                                ORE_LIGHTING_DURATION);
        return;
    }
    ore.remainingRestTime = GetOreLightingRestingTime(ore.position);
}

bool IlluminationManager::IsInView(Vector2i position) const
{
    const CameraController* camera = _localPlayer ? _localPlayer->GetCameraController() : nullptr;
    if (!camera)
        return false;
    // Measured from the player, not from the camera's own position. With a size of 5 and a screen
    // factor of 2, an ore 9 tiles across and 4 up counts as in view, one 10 across does not.
    const Vector2 distance = glm::abs((position - _localPlayer->CurrentPosWorld()).ToVector2());
    return distance.x < camera->CurrentCamSize() * camera->ScreenFactor() && distance.y < camera->CurrentCamSize();
}

// Far ores rest longer.
int IlluminationManager::GetOreLightingRestingTime(Vector2i position) const
{
    const int distance =
        _localPlayer ? static_cast<int>(Vector2i::Distance(position, _localPlayer->CurrentPosWorld())) : 0;
    // The upper limit grows only beyond 10 tiles: at 10 it is 300 ticks, at 20 it is 600. It never
    // drops below 300, so it stays above the lower one.
    return RandomManager::NextLook(ORE_INACTIVITY_MIN_LIMIT,
                                   std::max(ORE_INACTIVITY_MAX_LIMIT, distance * RestTicksPerTile));
}

} // namespace Quorvale
