#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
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
// Whether the output may be opened yet. A page's waits for the player's first touch: the browser holds its sound back
// until then anyway, and making it holds a slow phone's page for the best part of a tenth of a second.
bool OpenAlOutputMayOpen();
// At that first touch, within it, so that the browser lets the sound out at once: a device that waits opens now.
void OpenAlOutputNowMayOpen();
// Stereo frames of a loopback output, interleaved.
void RenderOpenAlLoopback(ALCdevice* device, float* samples, int frames);
// Deletes a source. A page's also lets go of the nodes that it played through, which would otherwise stay joined to
// the output, one more for each sound played, for as long as the page is open.
void DeleteOpenAlSource(ALuint source);
// A long clip played by the platform's own decoder, off the game's frames, into the same output; null where the
// platform has none, and the clip is then streamed through OpenAL.
std::unique_ptr<Voice> PlayDecodedByPlatform(const AudioClip& clip, bool loop, float gain);

} // namespace Quorvale::Engine
