/*
 * Declares the sound output that callers reach through ISoundController. Requests either start a
 * short sound on a pooled source or change one of the lasting ones: music, weather, laser and
 * digging. The music and the digging are driven by routines, whose handles let a new request
 * replace the old one. The main instance is held by reference and must outlive the controller.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "ui/ISoundController.h"

#include <string>
#include <vector>

namespace Quorvale {

class IMainInstance;

namespace Engine {
class AudioSource;
}

// Plays the clips. It survives scene loads.
class SoundController final : public Engine::Behaviour, public ISoundController {
public:
    static constexpr float FADE_DURATION = 1.5f; // seconds, for each half of a cross-fade

    explicit SoundController(IMainInstance& main) : _main(main) {}

    void PlayButtonClick() override;
    // The positions are ignored, here and in the methods below: a sound is equally loud wherever
    // it happens.
    void PlaySound(SoundType type, Vector2 worldPos) override;
    void PlayShootSound(ProjectileType projectileType, ParticleType particleType, Vector2 worldPos) override;
    void PlayBuildSound(const TileSettings& settings, Vector2 worldPos) override;
    void PlayDigSound(SoundType type, Vector2 worldPos) override;
    void StopDigPlaying() override;
    void SetBiomeSound(BiomeId biomeId) override;
    void SetMenuSound() override;
    void PauseMusic(bool pause) override;
    void SetWeatherSound(WeatherType weatherType, Engine::GameObject* parent) override;
    void ActivateLaserSound(Vector2 worldPos, bool activate) override;

private:
    void Awake() override;
    void LateUpdate() override;

    Engine::AudioSource& AddSource();
    Engine::AudioSource& FreeSource();
    void PlayOnce(std::string_view sound);
    void CrossFadeTo(std::string_view music);
    void Silence();
    bool PlayerHoldsSnowCannon() const;
    float SoundVolume() const;
    float MusicVolume() const;
    Engine::Routine RepeatDigSound(SoundType type);
    Engine::Routine Fade(std::string track);

    IMainInstance& _main;
    // The pointers own nothing; sources are added by FreeSource and not taken out.
    std::vector<Engine::AudioSource*> _sources; // for one-shots
    Engine::AudioSource* _ambientSource = nullptr;
    Engine::AudioSource* _weatherSource = nullptr;
    Engine::AudioSource* _laserSource = nullptr;
    // A handle, since the anchor may be destroyed while the controller lives on.
    Engine::Handle<Engine::GameObject> _weatherAnchor;
    Engine::RoutineHandle _fade;
    Engine::RoutineHandle _digTask;
    // The type last given to PlayDigSound, which counts only while _digTask runs; None after a
    // stop.
    SoundType _digSoundType = SoundType::None;
};

} // namespace Quorvale
