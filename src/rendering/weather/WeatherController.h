#pragma once

#include "engine/base/Event.h"
#include "rendering/weather/WeatherType.h"

#include <cstdint>

namespace Quorvale {

class IMainInstance;

// Decides when weather begins and ends. The schedule is kept in the world's record, so it survives saving.
class WeatherController final {
public:
    // In ticks; the upper bounds are never reached.
    static constexpr int MinWeatherDuration = 2400;
    static constexpr int MaxWeatherDuration = 4800;
    static constexpr int MinWeatherDelay = 6000;
    static constexpr int MaxWeatherDelay = 24000;

    explicit WeatherController(IMainInstance& mainInstance);

    bool WeatherActive() const { return _weatherActive; }
    void ForceWeather(WeatherType type);
    void StopWeather();
    // A start or an end of 0 is drawn at random.
    void GenerateNextEvent(std::int64_t tick, std::int64_t start, std::int64_t end);

    // (active, type); the type None leaves the choice to the biome.
    Engine::Event<bool, WeatherType> WeatherStatusChanged;

private:
    void OnTick(std::int64_t tick);
    void SetActive(bool active, WeatherType type);

    IMainInstance& _mainInstance;
    bool _weatherActive = false;
    Engine::Tracked _game; // owns the subscriptions
};

} // namespace Quorvale
