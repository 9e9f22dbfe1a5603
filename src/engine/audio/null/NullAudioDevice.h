#pragma once

#include "engine/audio/AudioDevice.h"

namespace Quorvale::Engine {

// Plays nothing, but its voices last as long as their clips, by engine time.
class NullAudioDevice final : public AudioDevice {
public:
    std::unique_ptr<Voice> Play(const AudioClip& clip, bool loop, float gain) override;
};

} // namespace Quorvale::Engine
