#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class AudioSource;
class ParticleSystem;
} // namespace Engine

// The smoke of a blast, for a scene that wants it: at most one puff a second. Both parts sit on this object or below
// it.
class ExplosionEffects final : public Engine::Behaviour {
public:
    ExplosionEffects(Engine::ParticleSystem* smoke, Engine::AudioSource* audioSource);

    bool IsPlaying() const { return _isPlaying; }
    // Does nothing while either part is missing.
    void PlayExplosionEffects(Vector2 explosionPosition);

private:
    Engine::Handle<Engine::ParticleSystem> _smoke;
    Engine::Handle<Engine::AudioSource> _audioSource;
    bool _isPlaying = false;
};

} // namespace Quorvale
