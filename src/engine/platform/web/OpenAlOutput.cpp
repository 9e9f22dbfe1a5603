#include "engine/audio/openal/OpenAlOutput.h"

namespace Quorvale::Engine {

// The page's sound is its Web Audio context, which the browser holds silent until the player first touches the page;
// the page's script wakes it then. A page has no loopback device.
std::optional<OpenAlOutput> OpenOpenAlOutput(AudioOutput output)
{
    if (output == AudioOutput::Loopback)
        return std::nullopt;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return std::nullopt;
    if (ALCcontext* context = alcCreateContext(device, nullptr))
        return OpenAlOutput{device, context, false};
    alcCloseDevice(device);
    return std::nullopt;
}

void RenderOpenAlLoopback(ALCdevice*, float*, int) {}

} // namespace Quorvale::Engine
