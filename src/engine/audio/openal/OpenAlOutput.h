#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/alc.h>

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

} // namespace Quorvale::Engine
