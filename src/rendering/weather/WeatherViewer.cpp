/*
 * Turns the WeatherController's events into a particle effect and a sound that follow the local
 * player. ShowWeather subscribes to the surroundings and builds a WeatherCollider for each chunk,
 * SetWeatherType takes the effect from the pool, and Place sets it over the view; the effect then
 * asks GroundAt where to end. HideWeather undoes all this. Subscriptions in _showing last for one
 * spell of weather, those in _game until the game is left.
 */
#include "rendering/weather/WeatherViewer.h"

#include "core/Helper.h"
#include "core/Main.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "player/IPlayerClient.h"
#include "rendering/CameraController.h"
#include "rendering/particles/ParticlesGO.h"
#include "rendering/weather/WeatherController.h"
#include "ui/ISoundController.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>
#include <limits>

namespace Quorvale {
namespace {

constexpr float HeightAboveView = 10;

WeatherType WeatherOf(BiomeId biome)
{
    // A desert has no weather of its own, so Sand appears only when it is asked for by type.
    return biome == BiomeId::Desert ? WeatherType::None
           : biome == BiomeId::Snow ? WeatherType::Snow
                                    : WeatherType::Rain;
}

ParticleType ParticlesOf(WeatherType type)
{
    switch (type) {
    case WeatherType::Rain: return ParticleType::Rain;
    case WeatherType::Snow: return ParticleType::Snow;
    case WeatherType::Sand: return ParticleType::SandStorm;
    default: return ParticleType::None;
    }
}

// How far it reaches to either side, in half widths of the view.
float ReachOf(WeatherType type)
{
    return type == WeatherType::Rain ? 2.2f : 1.2f;
}

} // namespace

WeatherViewer& WeatherViewer::Create()
{
    return Engine::GameObject::Create("Weather viewer").AddComponent<WeatherViewer>();
}

void WeatherViewer::Init(IPlayerClient& player)
{
    _player = player;
    WeatherController& controller = Main::Instance().GetWeatherController();
    controller.WeatherStatusChanged.Subscribe(
        _game, [this](bool active, WeatherType type) { active ? ShowWeather(type) : HideWeather(); });
    Main::Instance().GameEjected.Subscribe(_game, [this] {
        HideWeather();
        _game.EndLife();
    });
    // Weather that began before this subscription raised its event unheard, so the state is asked
    // for once. The type is not known here and is left to the biome.
    if (controller.WeatherActive())
        ShowWeather(WeatherType::None);
}

float WeatherViewer::GroundAt(float x) const
{
    const Vector2i cell(x, 0.0f);
    const auto collider = _colliders.find(Helper::WorldToChunkPosition(cell));
    // A chunk without a collider stops nothing, so the weather falls on through it.
    if (collider == _colliders.end())
        return std::numeric_limits<float>::lowest();
    return collider->second.HeightAt(Helper::WorldToInChunkPos(cell).x);
}

void WeatherViewer::ShowWeather(WeatherType type)
{
    // A second call while active, as when weather is forced during weather, must only change the
    // type; subscribing again would run each handler twice.
    if (!_isActive) {
        _isActive = true;
        WatchSurroundings();
        BuildWorld();
    }
    SetWeatherType(type == WeatherType::None ? WeatherOf(_player->GetBiomeId()) : type);
}

void WeatherViewer::HideWeather()
{
    _isActive = false;
    _weatherType = WeatherType::None;
    // The subscriptions end before the colliders are cleared, so no later chunk event can fill the
    // map again.
    _showing.EndLife();
    _colliders.clear();
    ReleaseParticles();
}

void WeatherViewer::WatchSurroundings()
{
    IWorld& world = Main::Instance().GetWorld();
    // One changed cell rebuilds the collider of its whole chunk. Place is not called, so the
    // emitter keeps its height until the player moves, the camera's size changes or the world is
    // rebuilt.
    const auto onCellsChanged = [this](IChunk& chunk, std::span<const BlockChange>) { CalculateCollider(chunk); };
    world.TileChanged.Subscribe(_showing, onCellsChanged);
    world.LiquidTileChanged.Subscribe(_showing, onCellsChanged);
    world.ChunkCreated.Subscribe(_showing, [this](IChunk& chunk) { CalculateCollider(chunk); });
    world.ChunkDisposed.Subscribe(_showing, [this](Vector1i key) { _colliders.erase(key); });

    _player->WorldPositionChanhged.Subscribe(_showing, [this](IEntity&, Vector2i, Vector2i) { Place(); });
    // The kind that suits the new biome replaces even one chosen through ForceWeather. Entering a
    // desert leaves the viewer active with no effect, ready for the next biome.
    _player->BiomeChanged.Subscribe(_showing, [this](BiomeId biome) { SetWeatherType(WeatherOf(biome)); });
    _player->Teleported.Subscribe(_showing, [this] { BuildWorld(); });
    if (CameraController* camera = _player->GetCameraController())
        camera->CamSizeChanged.Subscribe(_showing, [this] { Place(); });
}

void WeatherViewer::SetWeatherType(WeatherType type)
{
    if (type == _weatherType)
        return;
    ReleaseParticles();
    // Set before Place, which reads it for the width of the emitter.
    _weatherType = type;
    _weather = ParticlesGO::FromPool(Main::Instance(), ParticlesOf(type));
    if (!_weather)
        return;

    Main::Instance().GetSoundController().SetWeatherSound(type, &_weather->GetGameObject());
    // The effect holds a Handle to the viewer, not a bare pointer, and ReleaseParticles takes the
    // function away again before the effect is disposed of.
    _weather->RootParticles().SetGround([viewer = Engine::Handle(this)](float x) { return viewer->GroundAt(x); });
    Place();
    _weather->SetActive(true);
}

void WeatherViewer::ReleaseParticles()
{
    if (!_weather)
        return;
    // The sound was given the effect's own object, so it lets go of that before the object is
    // disposed of.
    Main::Instance().GetSoundController().SetWeatherSound(WeatherType::None, nullptr);
    _weather->RootParticles().SetGround({});
    _weather->Dispose();
    _weather.Reset();
}

void WeatherViewer::Place()
{
    if (!_weather)
        return;
    const CameraController* camera = _player->GetCameraController();
    const float size = camera ? camera->CurrentCamSize() : CameraController::MaxCamSize();
    // With a size of 10 and a ScreenFactor of 1.5, rain is 33 wide and snow 18.
    _weather->RootParticles().SetEmitterScale({size * CameraController::ScreenFactor() * ReachOf(_weatherType), 1});

    // Starts from the player and rises to the highest column of any known chunk, so the emitter is
    // above both. A player at 50, a top at 62 and a size of 15 put it at 62 + 15 + 10 = 87.
    Vector2i highest = _player->CurrentPosWorld();
    for (const auto& [key, collider] : _colliders)
        highest.y = std::max(highest.y, collider.MaxHeight());
    _weather->GetGameObject().SetPosition(highest.ToVector2() + Vector2(0, size + HeightAboveView));
}

void WeatherViewer::BuildWorld()
{
    for (const IChunk* chunk : Main::Instance().GetWorld().Chunks())
        CalculateCollider(*chunk);
    Place();
}

void WeatherViewer::CalculateCollider(const IChunk& chunk)
{
    // Replaces the collider of a chunk already known. The key must match what GroundAt looks up
    // and what ChunkDisposed erases.
    _colliders.insert_or_assign(chunk.WorldPos(), WeatherCollider(chunk));
}

} // namespace Quorvale
