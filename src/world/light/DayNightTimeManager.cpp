/*
 * Follows the game's ticks, sets the daylight level and announces the time of day. OnTick places
 * the tick in one of four intervals and leaves the level to Glide, UpdateNight or UpdateDay, which
 * pass it to SetSkyLightLevel for the shaders and listeners. Two flags keep the start of a day or
 * night from being announced on every tick.
 */
#include "world/light/DayNightTimeManager.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/MathHelper.h"
#include "engine/graphics/ShaderValues.h"
#include "engine/math/Math.h"
#include "rendering/weather/WeatherController.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {
namespace {

// 127 - 40 = 87.
constexpr float OvercastLevel = DayNightTimeManager::DaySkyLightLevel - DayNightTimeManager::WeatherSkyLightLevel;
constexpr float LeastLevelChange = 0.0001f;
constexpr std::int64_t WeatherFadeTicks = 200;

} // namespace

DayNightTimeManager::DayNightTimeManager(IMainInstance& container) : _container(container)
{
    container.GameInjected.Subscribe(_game, [this] { OnGameInjected(); });
    container.GameEjected.Subscribe(_game, [this] { _game.EndLife(); });
}

void DayNightTimeManager::SetSkyLightLevel(float level)
{
    level = std::clamp<float>(level, MinSkyLightLevel, MaxSkyLightLevel);
    // A level that stays the same neither touches the shaders nor raises the event.
    if (std::abs(level - _skyLightLevel) < LeastLevelChange)
        return;
    // Stored first, because the normalized value on the next line is worked out from it.
    _skyLightLevel = level;
    Engine::ShaderGlobals().SetFloat("_GlobalSkyLight", SkyLightLevelNormalized());
    SkyLightLevelChanged.Raise(level);
}

DayNightInterval DayNightTimeManager::GetDayNightInterval(std::int64_t time)
{
    const int now = MathHelper::Mod(time, Constants::DAY_DURATION);
    // Dawn and dusk have to be tested before CheckNight, which knows only two halves: it would
    // call tick 100 night and tick 12000 day.
    if (IsInInterval(now, DawnBegin, DawnEnd))
        return DayNightInterval::Dawn;
    if (IsInInterval(now, DuskBegin, DuskEnd))
        return DayNightInterval::Dusk;
    return CheckNight(now) ? DayNightInterval::Night : DayNightInterval::Day;
}

void DayNightTimeManager::OnGameInjected()
{
    // With both flags down, the first tick that falls in day or night sets the level and raises
    // its event, even when the game is entered in the middle of one.
    _nightStarted = _dayStarted = false;
    _container.GetFrameEvents().OnTick.Subscribe(_game, [this](std::int64_t tick) { OnTick(tick); });
}

void DayNightTimeManager::OnTick(std::int64_t tick)
{
    _now = MathHelper::Mod(tick, Constants::DAY_DURATION);
    _state = GetDayNightInterval(_now);
    switch (_state) {
    case DayNightInterval::Dawn: Glide(DawnBegin, DawnEnd, DawnInProgress, NightSkyLightLevel, DayLevel()); break;
    case DayNightInterval::Dusk: Glide(DuskBegin, DuskEnd, DuskInProgress, DayLevel(), NightSkyLightLevel); break;
    case DayNightInterval::Night: UpdateNight(); break;
    case DayNightInterval::Day: UpdateDay(tick); break;
    }
}

void DayNightTimeManager::Glide(std::int64_t begin, std::int64_t end, Engine::Event<float>& inProgress, float from,
                                float to)
{
    // IntervalLength carries on over the end of the day, so dawn does not jump back when the tick
    // returns to 0. For dusk at tick 12000 this is 225 / 450 = 0.5, and in clear weather the level
    // is halfway from 127 to 28, at 77.5.
    _stateProgress = static_cast<float>(IntervalLength(begin, _now)) / static_cast<float>(IntervalLength(begin, end));
    inProgress.Raise(_stateProgress);
    SetSkyLightLevel(Math::Lerp(from, to, _stateProgress));
}

void DayNightTimeManager::UpdateNight()
{
    // Later ticks of the same night leave the level alone.
    if (_nightStarted)
        return;
    SetSkyLightLevel(NightSkyLightLevel);
    NightHasStarted.Raise();
    _nightStarted = true;
    _dayStarted = false;
}

void DayNightTimeManager::UpdateDay(std::int64_t tick)
{
    if (!_dayStarted) {
        // Dusk and dawn already work with DayLevel, so a day that begins under weather starts at
        // the overcast level.
        SetSkyLightLevel(DayLevel());
        DayHasStarted.Raise();
        _nightStarted = false;
        _dayStarted = true;
        return;
    }

    // With any real clock the progress is past 1 at once, so weather dims and clears the sky in a single tick.
    const auto fade = [&](std::int64_t since, float from, float to) {
        const std::int64_t progress = tick - since / WeatherFadeTicks;
        _stateProgress = static_cast<float>(progress);
        SetSkyLightLevel(Math::Lerp(from, to, _stateProgress));
    };
    const WorldData& record = _container.GetWorld().GetWorldData();
    if (WeatherActive() && _skyLightLevel > OvercastLevel)
        fade(record.startWeatherEvent, DaySkyLightLevel, OvercastLevel);
    else if (!WeatherActive() && _skyLightLevel < DaySkyLightLevel)
        fade(record.stopWeatherEvent, OvercastLevel, DaySkyLightLevel);
}

bool DayNightTimeManager::WeatherActive() const
{
    return _container.GetWeatherController().WeatherActive();
}

float DayNightTimeManager::DayLevel() const
{
    return WeatherActive() ? OvercastLevel : DaySkyLightLevel;
}

} // namespace Quorvale
