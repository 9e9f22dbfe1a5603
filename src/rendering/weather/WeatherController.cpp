/*
 * Runs the weather's clock: each tick is compared with the start and stop kept in WorldData, and
 * listeners are told through WeatherStatusChanged when the state turns. GenerateNextEvent is the
 * one place that writes the schedule, and SetActive the one that changes the state and raises the
 * event.
 */
#include "rendering/weather/WeatherController.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

WeatherController::WeatherController(IMainInstance& mainInstance) : _mainInstance(mainInstance)
{
    mainInstance.GetFrameEvents().OnTick.Subscribe(_game, [this](std::int64_t tick) { OnTick(tick); });
    mainInstance.GameEjected.Subscribe(_game, [this] { _game.EndLife(); });
    const WorldData& world = mainInstance.GetWorld().GetWorldData();
    // Passes the saved times through, so an event under way when the world was saved goes on at
    // the next tick; zeros are replaced by a random schedule.
    GenerateNextEvent(mainInstance.GetFrameEvents().Time(), world.startWeatherEvent, world.stopWeatherEvent);
}

void WeatherController::ForceWeather(WeatherType type)
{
    const std::int64_t now = _mainInstance.GetFrameEvents().Time();
    // The schedule moves first, to start now with a random end. Left as it was, OnTick could end
    // the forced weather at the old stop time.
    GenerateNextEvent(now, now, 0);
    SetActive(true, type);
}

void WeatherController::StopWeather()
{
    GenerateNextEvent(_mainInstance.GetFrameEvents().Time(), 0, 0);
    SetActive(false, WeatherType::None);
}

void WeatherController::GenerateNextEvent(std::int64_t tick, std::int64_t start, std::int64_t end)
{
    WorldData& world = _mainInstance.GetWorld().GetWorldData();
    world.startWeatherEvent = start != 0 ? start : tick + RandomManager::Next(MinWeatherDelay, MaxWeatherDelay);
    // The end counts from the start, not from tick: a start at 10000 ends between 12400 and 14799.
    world.stopWeatherEvent =
        end != 0 ? end : world.startWeatherEvent + RandomManager::Next(MinWeatherDuration, MaxWeatherDuration);
}

void WeatherController::OnTick(std::int64_t tick)
{
    const WorldData& world = _mainInstance.GetWorld().GetWorldData();
    if (!_weatherActive && tick >= world.startWeatherEvent && tick < world.stopWeatherEvent)
        SetActive(true, WeatherType::None);
    if (tick < world.stopWeatherEvent)
        return;
    // It is not active when the clock has jumped over the whole event.
    if (_weatherActive)
        SetActive(false, WeatherType::None);
    GenerateNextEvent(tick, 0, 0);
}

void WeatherController::SetActive(bool active, WeatherType type)
{
    _weatherActive = active;
    WeatherStatusChanged.Raise(active, type);
}

} // namespace Quorvale
