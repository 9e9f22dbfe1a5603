#pragma once

#include "engine/base/Event.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleEffect.h"

#include <functional>
#include <random>
#include <vector>

namespace Quorvale::Engine {

// Plays an effect, with all its emitters, at its object. Deactivating the object ends it without raising Stopped.
class ParticleSystem final : public Renderer {
public:
    // The height of the ground at a world x.
    using Ground = std::function<float(float x)>;

    explicit ParticleSystem(ParticleEffect effect);

    // Does nothing while it is emitting.
    void Play();
    // Ends the emission; live particles run out.
    void Stop();
    // Removes the live particles.
    void Clear();

    bool IsEmitting() const { return _emitting; }
    // True until the last particle is gone.
    bool IsPlaying() const { return _playing; }
    size_t ParticleCount() const;

    // Multiplies the emitters' areas.
    void SetEmitterScale(Vector2 scale) { _emitterScale = scale; }
    void SetGround(Ground ground) { _ground = std::move(ground); }

    // The emission has ended and the last particle is gone.
    Event<> Stopped;

    int PartCount() const override { return static_cast<int>(_streams.size()); }
    void Draw(QuadBatch& batch, int part) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float life;
        float size;
        float rotation;
        float spin;
        float seed; // 0..1: picks its sprite and the phase of its sway
    };

    struct Stream {
        std::vector<Particle> particles;
        float owed = 0; // the fraction of a particle not yet emitted
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Begin();
    void Step(float delta);
    void Emit(size_t emitter, float delta, Vector2 origin);
    void Advance(size_t emitter, float delta, Vector2 origin);
    void Spawn(size_t emitter, Vector2 origin, int count);
    float Random(ValueRange range);

    ParticleEffect _effect;
    std::vector<Stream> _streams;
    std::minstd_rand _random; // its own, so that effects never disturb the game's chances
    Ground _ground;
    Vector2 _emitterScale{1};
    Vector2 _lastOrigin{};
    float _time = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _begun = false;
};

} // namespace Quorvale::Engine
