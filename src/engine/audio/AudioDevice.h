#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace Quorvale::Engine {

enum class AudioOutput {
    Automatic, // the sound card when there is a window and a card, else silence
    Loopback,  // mixed into memory, for tests
};

// One playing of a clip. It stops when it is destroyed, which must happen before its device is.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void SetGain(float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool HasEnded() const = 0;
    // Once a frame, to keep a streamed clip fed.
    virtual void Update() {}
};

// A back end. The application makes one; main thread only.
class AudioDevice {
public:
    static constexpr int LoopbackRate = 44100;

    static std::unique_ptr<AudioDevice> Open(AudioOutput output, bool headless);
    static AudioDevice& Current();

    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice();

    virtual std::unique_ptr<Voice> Play(const AudioClip& clip, bool loop, float gain) = 0;
    // Mixes the next frames as interleaved stereo. Empty unless the output is the loopback.
    virtual std::vector<float> Render(int) { return {}; }

    // Where in the world sounds are heard from.
    Vector2 listener;
};

} // namespace Quorvale::Engine
