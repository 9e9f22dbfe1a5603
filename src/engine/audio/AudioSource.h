#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Quorvale::Engine {

class Voice;

// Plays one clip at a time, until its object is deactivated.
class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // A null clip plays nothing.
    void Play(AudioClipPtr clip, bool loop = false);
    void Stop();
    void SetPaused(bool paused);
    // True while paused, too.
    bool IsPlaying() const;
    // The one played last.
    const AudioClipPtr& Clip() const { return _clip; }

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // The sound fades linearly to nothing at this distance from the listener; with 0 it is the same everywhere.
    void SetRange(float distance) { _range = distance; }

private:
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

    float Gain() const;

    AudioClipPtr _clip;
    std::unique_ptr<Voice> _voice;
    float _volume = 1;
    float _range = 0;
};

} // namespace Quorvale::Engine
