#pragma once

#include "core/Vector1i.h"
#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "rendering/weather/WeatherCollider.h"
#include "rendering/weather/WeatherType.h"

#include <map>

namespace Quorvale {

class IChunk;
class IPlayerClient;
class ParticlesGO;

// Shows the weather round the local player: the kind that suits the biome, falling from above the view to the ground.
class WeatherViewer final : public Engine::Behaviour {
public:
    // Makes the scene object "Weather viewer".
    static WeatherViewer& Create();

    void Init(IPlayerClient& player);

    WeatherType ShownWeather() const { return _weatherType; }
    // The height at which it ends; far below the world where no chunk is loaded, or there is no weather.
    float GroundAt(float x) const;

private:
    void ShowWeather(WeatherType type);
    void HideWeather();
    void WatchSurroundings();
    void SetWeatherType(WeatherType type);
    void ReleaseParticles();
    void Place();
    void BuildWorld();
    void CalculateCollider(const IChunk& chunk);

    Engine::Handle<IPlayerClient> _player;
    Engine::Handle<ParticlesGO> _weather;
    WeatherType _weatherType = WeatherType::None;
    bool _isActive = false;
    std::map<Vector1i, WeatherCollider> _colliders;
    Engine::Tracked _game;    // owns the subscriptions that last until the game is left
    Engine::Tracked _showing; // and those that end with the weather
};

} // namespace Quorvale
