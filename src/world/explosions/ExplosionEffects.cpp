/*
 * Moves its object to the blast and starts the smoke, then turns down further calls until a
 * deferred call clears _isPlaying.
 */
#include "world/explosions/ExplosionEffects.h"

#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

ExplosionEffects::ExplosionEffects(Engine::ParticleSystem* smoke, Engine::AudioSource* audioSource)
    : _smoke(smoke), _audioSource(audioSource)
{
}

void ExplosionEffects::PlayExplosionEffects(Vector2 explosionPosition)
{
    constexpr float duration = 1;
    // A call during a puff is dropped, not queued.
    if (_isPlaying || !_smoke || !_audioSource)
        return;
    GetGameObject().SetPosition(explosionPosition);
    _smoke->Play();
    _isPlaying = true;
    Utils::DeferredCall(*this, duration, [this] { _isPlaying = false; });
}

} // namespace Quorvale
