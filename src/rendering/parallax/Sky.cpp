/*
 * Paints the background of the hour and publishes its light to the shaders. LateUpdate eases
 * daylight, cloud and depth towards the game's values, derives the palette from the tick and the
 * cloud, and sets the global colours. Draw then uses that stored palette and tick to paint the
 * gradient, the stars over it, and at last the sun and the moon. Positions follow the main
 * camera's view, and what lies wholly below _hiddenBelow is left out.
 */
#include "rendering/parallax/Sky.h"

#include "core/Main.h"
#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/math/Math.h"
#include "rendering/weather/WeatherController.h"
#include "world/light/DayNightTimeManager.h"

#include <cmath>
#include <random>

namespace Quorvale {
namespace {

using Clock = DayNightTimeManager;

constexpr int StarCount = 140;
constexpr float RippleSpeed = 0.5f; // radians a second
constexpr float EasingSpeed = 0.3f; // of the whole range, a second
// A greater change of daylight than weather can make is a jump of the clock.
constexpr float DaylightJump = (Clock::WeatherSkyLightLevel + 1) / Clock::DaySkyLightLevel;

// Heights and sizes, in heights of the view.
constexpr float HorizonHeight = 0.42f;
constexpr float MiddleHeight = 0.68f;
constexpr float RisingHeight = 0.56f;
constexpr float NoonHeight = 0.86f;
constexpr float DiscSize = 0.15f;
constexpr float HaloSize = 0.5f;

Color Dimmed(Color color, float light)
{
    // The alpha is multiplied by 1, so dimming darkens a colour without making it more
    // transparent.
    return color * Color{light, light, light, 1};
}

void SetGlobal(std::string_view name, Color color)
{
    Engine::ShaderGlobals().SetVector(name, {color.r, color.g, color.b, 1});
}

} // namespace

void Sky::Awake()
{
    SetSortingLayer(Engine::SortingLayer::Parallax);
    SetSortingOrder(-1);
    _opaque = Engine::Material::Load("Opaque");
    _sun = Engine::Sprite::Find("Particles/Sun");
    _moon = Engine::Sprite::Find("Particles/Moon");
    _star = Engine::Sprite::Find("Particles/Sparkle");
    _halo = Engine::Sprite::Find("Particles/Glow");
}

void Sky::LateUpdate()
{
    const IMainInstance& main = Main::Instance();
    const float daylight = Engine::ShaderGlobals().GetFloat("_GlobalSkyLight");
    const float depthLight = Engine::ShaderGlobals().GetFloat("_HeightSkyLight");
    // A shown daylight of 0, as at the start, also counts as a jump, so the first frame does not
    // fade in.
    const bool jumps = _shownDaylight == 0 || std::abs(daylight - _shownDaylight) > DaylightJump;
    // A step of 1 spans the whole range, so all three values arrive at once. Otherwise a frame of
    // 0.02 seconds moves them by 0.006, and a full change of cloud takes about 3.3 seconds.
    const float step = jumps ? 1 : EasingSpeed * Engine::Time::Delta();
    _shownDaylight = Math::MoveTowards(_shownDaylight, daylight, step);
    _overcast = Math::MoveTowards(_overcast, main.GetWeatherController().WeatherActive() ? 1 : 0, step);
    // A global of 0 or less is taken as full light. Depth is eased at twice the speed of the
    // others.
    _depthLight = Math::MoveTowards(_depthLight, depthLight > 0 ? depthLight : 1, 2 * step);

    _tickOfDay = main.GetDayNightManager().Now();
    // Needs the cloud share eased just above, and has to come before the colours below, which are
    // read from it.
    _palette = SkyPalette::At(_tickOfDay).Overcast(_overcast);
    const Color light = _palette.Light(_shownDaylight);
    // The remainder keeps the phase within one turn, which takes about 12.6 seconds, so that it
    // does not grow with the running time.
    Engine::ShaderGlobals().SetFloat("_Ripple", std::fmod(Engine::Time::Now() * RippleSpeed, 2 * Math::Pi));
    SetGlobal("_SkyColor", light);
    // Near scenery takes the daylight with three tenths of the haze mixed in, while far scenery
    // takes the haze alone. Both darken with depth, but _SkyColor does not.
    SetGlobal("_NearScenery", Dimmed(Color::Lerp(light, _palette.haze * light, 0.3f), _depthLight));
    SetGlobal("_FarScenery", Dimmed(_palette.haze, _depthLight));
}

void Sky::Draw(Engine::QuadBatch& batch, int)
{
    // It is laid out for the main camera, so that the magnifier shows a part of the same sky.
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    const Rect view = Rect::FromMinMax(camera->ViewportToWorldPoint({0, 0}), camera->ViewportToWorldPoint({1, 1}));

    // Only the gradient covers its whole area. The sprites carry alpha, so the material is changed
    // back before them.
    batch.SetMaterial(_opaque.get());
    DrawGradient(batch, view);
    batch.SetMaterial(nullptr);
    DrawStars(batch, view);

    // Runs from 0 at the start of the day to 2 at its end, so that the sun's path takes one unit
    // and the moon's the other.
    const float halfDays = static_cast<float>(_tickOfDay) / (Constants::DAY_DURATION / 2.0f);
    const float clearness = 1 - _overcast;
    // Late in the night the sun counts as not yet risen: 1.9 becomes -0.1. That lets it fade in
    // before 0 instead of appearing at once. The moon is shifted likewise, so 0.1 becomes 1.1,
    // just after its setting.
    DrawLuminary(batch, view, _sun, halfDays > 1.5f ? halfDays - 2 : halfDays, _palette.warmth.WithAlpha(clearness),
                 (_palette.warmth * Color{1, 0.96f, 0.78f, 0.75f * clearness}));
    DrawLuminary(batch, view, _moon, halfDays < 0.5f ? halfDays + 1 : halfDays - 1, Color().WithAlpha(_palette.stars),
                 {0.6f, 0.72f, 1, 0.3f * _palette.stars});
}

void Sky::DrawGradient(Engine::QuadBatch& batch, const Rect& view) const
{
    const Rect visible = batch.VisibleArea();
    // The outer stops lie a view's height below and above the view, so a visible area that reaches
    // past the main camera's still finds colour there.
    const std::pair<float, Color> stops[] = {{-1, _palette.horizon},
                                             {HorizonHeight, _palette.horizon},
                                             {MiddleHeight, _palette.middle},
                                             {1, _palette.zenith},
                                             {2, _palette.zenith}};
    for (size_t i = 1; i < std::size(stops); ++i) {
        const float from = view.y + stops[i - 1].first * view.height;
        const float to = view.y + stops[i].first * view.height;
        const float bottom = std::max(from, _hiddenBelow);
        if (bottom >= to)
            continue;
        // The cut edge takes the colour that belongs to its height, so hiding the lower part does
        // not shift the gradient. Cut at 0.55, the band from 0.42 to 0.68 starts halfway between
        // its two colours.
        const Color below = Color::Lerp(stops[i - 1].second, stops[i].second, Math::InverseLerp(from, to, bottom));
        auto quad = Engine::QuadBatch::MakeQuad(Rect::FromMinMax({visible.x - 1, bottom}, {visible.Max().x + 1, to}),
                                                {}, Color32::From(Dimmed(below, _depthLight)));
        // Corners 1 and 2 are the upper ones, and the other two keep the lower colour.
        quad[1].color = quad[2].color = Color32::From(Dimmed(stops[i].second, _depthLight));
        batch.Draw(nullptr, quad);
    }
}

void Sky::DrawStars(Engine::QuadBatch& batch, const Rect& view) const
{
    if (_palette.stars <= 0)
        return;
    // The fixed seed gives the same numbers on each draw, which keeps the stars in their places.
    std::minstd_rand constellation(StarCount);
    const auto next = [&] { return static_cast<float>(constellation()) / static_cast<float>(constellation.max()); };
    for (int i = 0; i < StarCount; ++i) {
        // Each star takes four numbers in a fixed order, and braces guarantee that x is drawn
        // before y. Skipping a star before all four are taken would move every star after it.
        const Vector2 place{next(), Math::Lerp(HorizonHeight, 1, next())};
        // The cube makes bright stars rare: 0.5 becomes 0.125.
        const float magnitude = std::pow(next(), 3.0f);
        // Swings between 0.5 and 1, at 1 to 3 radians a second, with the index setting the stars
        // out of step.
        const float twinkle = 0.75f + 0.25f * std::sin(Engine::Time::Now() * (1 + 2 * next()) + static_cast<float>(i));
        const float alpha = _palette.stars * twinkle * Math::InverseLerp(HorizonHeight, MiddleHeight, place.y);
        DrawSprite(batch, _star, view.Min() + place * view.Size(), Math::Lerp(0.008f, 0.022f, magnitude) * view.height,
                   {1, 0.97f, 0.88f, alpha});
    }
}

void Sky::DrawLuminary(Engine::QuadBatch& batch, const Rect& view, const Engine::SpritePtr& disc, float progress,
                       Color tint, Color halo) const
{
    // It climbs steeply out of the hills, and fades where there are none to hide it.
    const float climb = std::sin(progress * Math::Pi);
    // The power lifts the start of the path: a climb of 0.5 becomes about 0.66, a height near
    // 0.76. Below the horizon it is not used, as a fractional power of a negative number is not a
    // number, and the disc sinks straight by the climb.
    const float height = climb > 0 ? Math::Lerp(RisingHeight, NoonHeight, std::pow(climb, 0.6f)) : RisingHeight + climb;
    // Half of the strength is left at a climb of -0.04, and full strength is reached at the
    // horizon.
    const float presence = Math::InverseLerp(-0.08f, 0, climb);
    const Vector2 center = view.Min() + Vector2(0.12f + 0.76f * progress, height) * view.Size();
    // The halo goes first, so that the disc lies on top of it.
    DrawSprite(batch, _halo, center, HaloSize * view.height, halo.WithAlpha(halo.a * presence));
    DrawSprite(batch, disc, center, DiscSize * view.height, tint.WithAlpha(tint.a * presence));
}

void Sky::DrawSprite(Engine::QuadBatch& batch, const Engine::SpritePtr& sprite, Vector2 center, float size,
                     Color tint) const
{
    const Rect area = Rect::FromMinMax(center - size / 2, center + size / 2);
    // A sprite that is only partly hidden is still drawn whole.
    if (sprite && area.Max().y > _hiddenBelow)
        batch.Draw(sprite->texture.get(), area, sprite->Uv(), Color32::From(Dimmed(tint, _depthLight)));
}

} // namespace Quorvale
