/*
 * Holds at most one voice and is idle whenever it has none. Play replaces the voice; LateUpdate
 * then feeds it, follows the listener's distance with its gain, and drops it once it has ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"

namespace Quorvale::Engine {

// Its frames pass it over while it plays nothing, as most of a crowd's do.
AudioSource::AudioSource()
{
    SetIdle(true);
}

AudioSource::~AudioSource() = default;

void AudioSource::Play(AudioClipPtr clip, bool loop)
{
    // The old voice goes before _clip changes, because a voice may hold a reference to the clip
    // that this pointer keeps alive.
    Stop();
    _clip = std::move(clip);
    if (_clip && IsActiveAndEnabled())
        _voice = AudioDevice::Current().Play(*_clip, loop, Gain());
    SetIdle(!_voice);
}

void AudioSource::Stop()
{
    _voice.reset();
    SetIdle(true);
}

void AudioSource::SetPaused(bool paused)
{
    if (_voice)
        _voice->SetPaused(paused);
}

bool AudioSource::IsPlaying() const
{
    return _voice && !_voice->HasEnded();
}

void AudioSource::SetVolume(float volume)
{
    _volume = Math::Clamp01(volume);
    if (_voice)
        _voice->SetGain(Gain());
}

void AudioSource::LateUpdate()
{
    if (!_voice)
        return;
    _voice->Update();
    if (_voice->HasEnded())
        Stop();
    else if (_range > 0)
        _voice->SetGain(Gain());
}

float AudioSource::Gain() const
{
    if (_range <= 0)
        return _volume;
    const float distance = glm::distance(GetGameObject().Position(), AudioDevice::Current().listener);
    // With volume 0.8 and range 10, a listener 5 away gets 0.8 * (1 - 0.5) = 0.4; from 10 on, the
    // clamp holds it at 0.
    return _volume * Math::Clamp01(1 - distance / _range);
}

} // namespace Quorvale::Engine
