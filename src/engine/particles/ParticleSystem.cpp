/*
 * Simulates particle effects on the CPU and draws them as quads, with one stream of live particles
 * for each emitter, matched by index. Play only sets flags; the next LateUpdate begins the effect
 * with its bursts and prewarming, then steps it by the frame's time. A step moves the live
 * particles, emits new ones along the object's path since the last step, and keeps the object's
 * place for the next. Draw works out size, colour and sprite from a particle's age and seed.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Time.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Quorvale::Engine {
namespace {

constexpr float PrewarmStep = 0.1f;
// A prewarmed effect would otherwise appear at a stroke.
constexpr float PrewarmFadeIn = 2;
constexpr float SwayFrequency = 1.7f; // radians a second
// A longer move in one frame is a jump, and leaves no trail.
constexpr float LongestTrailStep = 4;
// A particle found deeper than this has drifted into a cliff, and makes no splash.
constexpr float SplashDepth = 1;
// The share of the texture's width that a chip shows.
constexpr float ChipSize = 0.3f;

template <class Value, class Blend>
Value Sample(const std::vector<Value>& keys, float progress, Value fallback, Blend blend)
{
    if (keys.empty())
        return fallback;
    // Keys lie evenly over the life. With 3 keys, progress 0.75 gives position 1.5, halfway
    // between keys 1 and 2; at progress 1 the index is already the last key, and the min keeps its
    // neighbour in range.
    const float position = Math::Clamp01(progress) * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<size_t>(position);
    return blend(keys[index], keys[std::min(index + 1, keys.size() - 1)], position - static_cast<float>(index));
}

Rect ChipUv(float seed)
{
    // Leaves a tenth of the texture free at each edge: the corner falls in 0.1..0.6, so a chip 0.3
    // wide ends at 0.9 at most. It depends on the seed alone, so a particle keeps its chip from
    // frame to frame.
    const Vector2 corner = glm::fract(Vector2(7, 61) * seed) * (0.8f - ChipSize) + 0.1f;
    return {corner.x, corner.y, ChipSize, ChipSize};
}

} // namespace

ParticleSystem::ParticleSystem(ParticleEffect effect) : _effect(std::move(effect)), _streams(_effect.emitters.size())
{
    // minstd_rand gives nearly equal first values for small seeds that lie close together, so the
    // serial is multiplied to spread them.
    _random.seed(static_cast<unsigned>(Serial()) * 2654435761u);
    SetSortingLayer(_effect.layer);
    SetSharedMaterial(_effect.material);
}

void ParticleSystem::Play()
{
    if (_emitting)
        return;
    _playing = _emitting = true;
    _begun = false;
}

void ParticleSystem::Stop()
{
    _emitting = false;
}

void ParticleSystem::Clear()
{
    for (Stream& stream : _streams)
        stream.particles.clear();
}

size_t ParticleSystem::ParticleCount() const
{
    size_t count = 0;
    for (const Stream& stream : _streams)
        count += stream.particles.size();
    return count;
}

void ParticleSystem::OnEnable()
{
    if (_effect.playOnActivation)
        Play();
}

void ParticleSystem::OnDisable()
{
    Clear();
    _playing = _emitting = false;
}

void ParticleSystem::LateUpdate()
{
    if (!_playing)
        return;
    // Not in Play: callers often place the object after starting it.
    if (_emitting && !_begun)
        Begin();
    Step(Time::Delta());
    if (!_emitting && ParticleCount() == 0) {
        // Cleared before the event, so that a handler may call Play and have it last.
        _playing = false;
        Stopped.Raise();
    }
}

void ParticleSystem::Begin()
{
    _begun = true;
    _time = 0;
    _lastOrigin = GetGameObject().Position();
    for (size_t emitter = 0; emitter < _streams.size(); ++emitter) {
        if (!_effect.emitters[emitter].isSplash)
            Spawn(emitter, _lastOrigin, _effect.emitters[emitter].burst);
    }
    // _emitting also ends the loop: an effect that does not loop may reach its duration before its
    // prewarm is over.
    while (_emitting && _time < _effect.prewarm)
        Step(PrewarmStep);
}

void ParticleSystem::Step(float delta)
{
    const Vector2 origin = GetGameObject().Position();
    _time += delta;
    for (size_t emitter = 0; emitter < _streams.size(); ++emitter) {
        // Comes before Emit, which already gives newborns their motion for this step; the other
        // way round they would move twice.
        Advance(emitter, delta, origin);
        if (_emitting)
            Emit(emitter, delta, origin);
    }
    _lastOrigin = origin;
    if (!_effect.loop && _time >= _effect.duration)
        _emitting = false;
}

void ParticleSystem::Emit(size_t emitter, float delta, Vector2 origin)
{
    const ParticleEmitter& settings = _effect.emitters[emitter];
    const Vector2 from = glm::distance(_lastOrigin, origin) < LongestTrailStep ? _lastOrigin : origin;
    Stream& stream = _streams[emitter];
    // The fraction stays owed from step to step: 25 a second over 0.1 seconds owes 2.5, so two are
    // born and 0.5 carries over. ratePerUnit goes by the scaled width, so a wider area keeps its
    // density.
    stream.owed += (settings.rate + settings.ratePerUnit * settings.area.x * _emitterScale.x) * delta +
                   settings.ratePerDistance * glm::distance(from, origin);
    for (; stream.owed >= 1; --stream.owed) {
        // Each is born at its own moment of the step, or fast streams would come in bands.
        const float earlier = Random({0, 1});
        Spawn(emitter, Math::Lerp(origin, from, earlier), 1);
        stream.particles.back().position += stream.particles.back().velocity * earlier * delta;
    }
}

void ParticleSystem::Advance(size_t emitter, float delta, Vector2 origin)
{
    const ParticleEmitter& settings = _effect.emitters[emitter];
    // An exponential, so that drag slows as much over two half steps as over one whole one.
    const float slowing = std::exp(-settings.drag * delta);
    const float width = settings.area.x * _emitterScale.x;

    for (Particle& particle : _streams[emitter].particles) {
        particle.age += delta;
        particle.velocity = (particle.velocity - Vector2(0, settings.gravity * delta)) * slowing;
        const Vector2 move = particle.velocity * delta;
        particle.position += move;
        particle.rotation += particle.spin * delta;
        if (settings.sway != 0)
            particle.position.x += settings.sway * std::sin(particle.age * SwayFrequency + particle.seed * 100) * delta;
        // Brings x back within half a width of the origin: with width 10 and origin 0, 6 becomes
        // -4.
        if (settings.wrap && width > 0)
            particle.position.x -= std::round((particle.position.x - origin.x) / width) * width;

        if (!settings.collides || !_ground)
            continue;
        const float ground = _ground(particle.position.x);
        if (particle.position.y > ground)
            continue;
        particle.age = particle.life;
        // Judged by the height before this step's move, so that a fast drop still splashes:
        // falling from 0.5 to -2.5 over ground at 0 counts, as 0.5 is above -1. A negative index
        // means no splash; any other must name a different emitter, since Spawn appends to its
        // vector.
        if (settings.splash >= 0 && particle.position.y - move.y > ground - SplashDepth)
            Spawn(settings.splash, {particle.position.x, ground}, _effect.emitters[settings.splash].burst);
    }
    std::erase_if(_streams[emitter].particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::Spawn(size_t emitter, Vector2 origin, int count)
{
    const ParticleEmitter& settings = _effect.emitters[emitter];
    for (int i = 0; i < count; ++i) {
        const Vector2 spread{Random({-0.5f, 0.5f}), Random({-0.5f, 0.5f})};
        const float speed = Random(settings.speed);
        _streams[emitter].particles.push_back({
            .position =
                (settings.local ? Vector2() : origin) + settings.offset + spread * settings.area * _emitterScale,
            .velocity = Math::Rotated({speed, 0}, Random(settings.angle)),
            .age = 0,
            .life = Random(settings.life),
            .size = Random(settings.size),
            .rotation = Random(settings.rotation),
            .spin = Random(settings.spin),
            .seed = Random({0, 0.999f}),
        });
    }
}

float ParticleSystem::Random(ValueRange range)
{
    return Math::Lerp(range.min, range.max, static_cast<float>(_random()) / static_cast<float>(_random.max()));
}

void ParticleSystem::Draw(QuadBatch& batch, int part)
{
    const ParticleEmitter& settings = _effect.emitters[part];
    if (settings.material)
        batch.SetMaterial(settings.material.get());
    const Vector2 origin = settings.local ? GetGameObject().Position() : Vector2();
    // Stays transparent until the prewarmed time has passed: with a prewarm of 3, a _time of 4
    // gives (4 - 3) / 2, half opaque.
    const Color fade =
        Color().WithAlpha(_effect.prewarm > 0 ? Math::Clamp01((_time - _effect.prewarm) / PrewarmFadeIn) : 1);

    for (const Particle& particle : _streams[part].particles) {
        const Vector2 position = origin + particle.position;
        const float progress = particle.age / particle.life;
        const float height = particle.size * Sample(settings.sizes, progress, 1.0f,
                                                    [](float a, float b, float t) { return Math::Lerp(a, b, t); });
        const Vector2 size{settings.stretch > 0 ? height * settings.stretch : height, height};
        if (batch.IsOutside(position - size.x, position + size.x))
            continue;

        // A seed is at most 0.999, so the index stays below the count: with 4 sprites, 0.999 gives
        // 3.996 and so 3.
        const auto choice = static_cast<size_t>(particle.seed * static_cast<float>(settings.sprites.size()));
        const Sprite* sprite = settings.sprites.empty() ? nullptr : settings.sprites[choice].get();
        const Color color = Sample(settings.colors, progress, Color(), Color::Lerp) * fade;
        const float angle = settings.stretch > 0 ? Math::AngleOf(particle.velocity) : particle.rotation;
        const Affine transform = Affine::From(position, angle, size);

        batch.Draw(sprite ? sprite->texture.get() : nullptr, transform, {-0.5f, -0.5f, 1, 1},
                   sprite ? sprite->Uv() : ChipUv(particle.seed), Color32::From(color));
    }
}

} // namespace Quorvale::Engine
