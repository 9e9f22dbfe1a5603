#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/alc.h>

#include <memory>
#include <optional>

namespace Quorvale::Engine {

// How a platform opens its sound output. The desktop's OpenAL can also mix into memory for tests; a page's can't.
struct OpenAlOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
};

// Nothing when there is no such output here; the caller owns what it gets.
std::optional<OpenAlOutput> OpenOpenAlOutput(AudioOutput output);
// Stereo frames of a loopback output, interleaved.
void RenderOpenAlLoopback(ALCdevice* device, float* samples, int frames);
// A long clip played by the platform's own decoder, off the game's frames, into the same output; null where the
// platform has none, and the clip is then streamed through OpenAL.
std::unique_ptr<Voice> PlayDecodedByPlatform(const AudioClip& clip, bool loop, float gain);

} // namespace Quorvale::Engine
