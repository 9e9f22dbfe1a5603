#pragma once

#include "core/Constants.h"
#include "engine/base/Event.h"
#include "engine/base/Tracked.h"
#include "world/light/DayNightInterval.h"

#include <cstdint>

namespace Quorvale {

class IMainInstance;

// Turns the world clock into a time of day and a daylight level, which it also hands to the shaders.
class DayNightTimeManager final {
public:
    static constexpr std::uint8_t MinSkyLightLevel = 0;
    static constexpr std::uint8_t MaxSkyLightLevel = 127;
    static constexpr std::uint8_t MinBlockLightLevel = 0;
    static constexpr std::uint8_t MaxBlockLightLevel = 127;
    static constexpr float DaySkyLightLevel = 127;
    static constexpr float NightSkyLightLevel = 28;
    static constexpr float WeatherSkyLightLevel = 40; // what weather takes off the day's level

    // Ticks of the day. Dawn spans the change of day.
    static constexpr std::int64_t DawnBegin = 23775;
    static constexpr std::int64_t DawnEnd = 225;
    static constexpr std::int64_t DuskBegin = 11775;
    static constexpr std::int64_t DuskEnd = 12225;

    explicit DayNightTimeManager(IMainInstance& container);

    // The tick of the day.
    std::int64_t Now() const { return _now; }
    DayNightInterval State() const { return _state; }
    // 0..1 through dawn and dusk.
    float StateProgress() const { return _stateProgress; }
    float SkyLightLevel() const { return _skyLightLevel; }
    float SkyLightLevelNormalized() const { return _skyLightLevel / MaxSkyLightLevel; }
    void SetSkyLightLevel(float level);

    // Dawn counts as night, dusk as day.
    bool IsNight() const { return CheckNight(_now); }
    static constexpr bool CheckNight(std::int64_t tickOfDay) { return IsInInterval(tickOfDay, DuskEnd, DawnEnd); }
    // Ticks until the night begins.
    std::int64_t TimeToSunset() const { return IntervalLength(_now, DuskEnd); }

    static constexpr std::int64_t IntervalLength(std::int64_t start, std::int64_t end)
    {
        return (end < start ? end + Constants::DAY_DURATION : end) - start;
    }
    static constexpr bool IsInInterval(std::int64_t value, std::int64_t start, std::int64_t end)
    {
        return end < start ? value >= start || value < end : value >= start && value < end;
    }
    static DayNightInterval GetDayNightInterval(std::int64_t time);

    Engine::Event<float> DawnInProgress;
    Engine::Event<float> DuskInProgress;
    Engine::Event<> DayHasStarted;
    Engine::Event<> NightHasStarted;
    Engine::Event<float> SkyLightLevelChanged;

private:
    void OnGameInjected();
    void OnTick(std::int64_t tick);
    void Glide(std::int64_t begin, std::int64_t end, Engine::Event<float>& inProgress, float from, float to);
    void UpdateNight();
    void UpdateDay(std::int64_t tick);
    bool WeatherActive() const;
    float DayLevel() const;

    IMainInstance& _container;
    bool _nightStarted = false;
    bool _dayStarted = false;
    std::int64_t _now = 0;
    DayNightInterval _state = DayNightInterval::Day;
    float _stateProgress = 0;
    float _skyLightLevel = 0;
    Engine::Tracked _game; // owns the subscriptions, until the game is left
};

} // namespace Quorvale
