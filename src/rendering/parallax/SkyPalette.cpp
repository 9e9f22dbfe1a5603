/*
 * Gives the sky's colours for any tick of the day from a small table of moments. At blends the two
 * moments around the tick, Overcast turns the result towards rain, and Light reads the colour of
 * the daylight from a palette. Each returns a new value and changes nothing, so the calls can be
 * chained.
 */
#include "rendering/parallax/SkyPalette.h"

#include "engine/math/Math.h"
#include "world/light/DayNightTimeManager.h"

#include <algorithm>

namespace Quorvale {
namespace {

using Clock = DayNightTimeManager;

constexpr Color Rgb(std::uint32_t hex)
{
    const auto byte = [=](int shift) { return static_cast<std::uint8_t>(hex >> shift); };
    return Color32{byte(16), byte(8), byte(0), 255}.ToColor();
}

// Zenith, middle, horizon, warmth, haze, stars.
constexpr SkyPalette Day{Rgb(0x4f9fe0), Rgb(0x8ccbf0), Rgb(0xdcf2f0), Rgb(0xffffff), Rgb(0xffffff), 0};
constexpr SkyPalette Golden{Rgb(0x5a8cd0), Rgb(0xb4c0dc), Rgb(0xffdca0), Rgb(0xffecd0), Rgb(0xffdcbc), 0};
constexpr SkyPalette Sunset{Rgb(0x454a96), Rgb(0xd87c8c), Rgb(0xffb460), Rgb(0xffcca4), Rgb(0xf0989a), 0};
constexpr SkyPalette Twilight{Rgb(0x1a1e50), Rgb(0x4c3c7c), Rgb(0xb8647c), Rgb(0xffe4e8), Rgb(0x6c548c), 0.55f};
constexpr SkyPalette Night{Rgb(0x080d28), Rgb(0x121e48), Rgb(0x28406c), Rgb(0xffffff), Rgb(0x34467a), 1};
constexpr SkyPalette Sunrise{Rgb(0x5670b4), Rgb(0xd8a0b8), Rgb(0xffd49c), Rgb(0xffdcc8), Rgb(0xf4b8bc), 0};

struct Moment {
    std::int64_t tick;
    SkyPalette palette;
};

constexpr std::int64_t DayEnd = Constants::DAY_DURATION;
// The ticks must rise from 0 to DayEnd, as At searches them by halves. The first and last palettes
// are the same, so the colours do not jump when the day starts again.
constexpr Moment Moments[] = {
    {0, Sunrise},
    {Clock::DawnEnd, Golden},
    {Clock::DawnEnd + 500, Day},
    {Clock::DuskBegin - 1300, Day},
    {Clock::DuskBegin - 450, Golden},
    {Clock::DuskBegin + 130, Sunset},
    {Clock::DuskEnd, Twilight},
    {Clock::DuskEnd + 500, Night},
    {Clock::DawnBegin - 500, Night},
    {Clock::DawnBegin, Twilight},
    {DayEnd, Sunrise},
};

constexpr Color Moonlight = Rgb(0x44588e);
constexpr Color RainCloud = Rgb(0xd0e0f8);
constexpr Color CloudedWarmth{1.16f, 1.14f, 1.08f, 1}; // offsets the blue of a dimmed day

Color Clouded(Color color, float share)
{
    const float brightness = 0.3f * color.r + 0.6f * color.g + 0.1f * color.b;
    // Even under full cloud 15 percent of the own colour remains. The rest is the cloud's tint at
    // the brightness of that colour, so a night sky stays dark.
    return Color::Lerp(color, RainCloud * Color{brightness, brightness, brightness, 1}, 0.85f * share);
}

} // namespace

SkyPalette SkyPalette::At(std::int64_t tickOfDay)
{
    // Keeps the tick below the last entry and not below the first, so the search finds an entry
    // that has another before it.
    const std::int64_t tick = std::clamp<std::int64_t>(tickOfDay, 0, DayEnd - 1);
    const Moment* next = std::ranges::upper_bound(Moments, tick, {}, &Moment::tick);
    const auto& [from, a] = next[-1];
    const auto& [to, b] = next[0];
    // The next tick is strictly greater than this one, so the divisor is above 0. At 125 ticks
    // past DawnEnd, t is 125 / 500 = 0.25, a quarter of the way from Golden to Day.
    const float t = static_cast<float>(tick - from) / static_cast<float>(to - from);
    return {Color::Lerp(a.zenith, b.zenith, t),   Color::Lerp(a.middle, b.middle, t),
            Color::Lerp(a.horizon, b.horizon, t), Color::Lerp(a.warmth, b.warmth, t),
            Color::Lerp(a.haze, b.haze, t),       Math::Lerp(a.stars, b.stars, t)};
}

SkyPalette SkyPalette::Overcast(float share) const
{
    // Warmth moves to a colour of its own instead of being greyed, and the stars fade out: 0.55
    // under half cloud leaves 0.275.
    return {Clouded(zenith, share),  Clouded(middle, share),
            Clouded(horizon, share), Color::Lerp(warmth, CloudedWarmth, share),
            Clouded(haze, share),    stars * (1 - share)};
}

Color SkyPalette::Light(float level) const
{
    constexpr float NightLevel = Clock::NightSkyLightLevel / Clock::DaySkyLightLevel;
    // At the night level the warmth is tinted fully by Moonlight, and the tint gives way as the
    // level nears 1.
    return warmth * Color::Lerp(Moonlight, {}, Math::InverseLerp(NightLevel, 1, level));
}

} // namespace Quorvale
