#pragma once

#include "catalogue/ids/BiomeId.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ParticleType.h"
#include "catalogue/ids/SoundType.h"
#include "engine/math/Vector2.h"
#include "rendering/weather/WeatherType.h"

namespace Quorvale {

class TileSettings;

namespace Engine {
class GameObject;
}

// Effects and music, at the volumes of the stored settings. The one-shots may be asked for on any thread.
class ISoundController {
public:
    virtual void PlayButtonClick() = 0;
    virtual void PlaySound(SoundType type, Vector2 worldPos) = 0;
    virtual void PlayShootSound(ProjectileType projectileType, ParticleType particleType, Vector2 worldPos) = 0;
    virtual void PlayBuildSound(const TileSettings& settings, Vector2 worldPos) = 0;

    // Repeats until it is stopped or another type is asked for.
    virtual void PlayDigSound(SoundType type, Vector2 worldPos) = 0;
    virtual void StopDigPlaying() = 0;

    // Both cross-fade.
    virtual void SetBiomeSound(BiomeId biomeId) = 0;
    virtual void SetMenuSound() = 0;
    virtual void PauseMusic(bool pause) = 0;

    // Only rain is heard, from the parent's place.
    virtual void SetWeatherSound(WeatherType weatherType, Engine::GameObject* parent) = 0;
    virtual void ActivateLaserSound(Vector2 worldPos, bool activate) = 0;

protected:
    ~ISoundController() = default;
};

} // namespace Quorvale
