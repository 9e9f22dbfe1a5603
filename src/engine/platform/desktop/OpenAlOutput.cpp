/*
 * Opens an OpenAL device and context, either on a sound card or as a loopback device whose samples
 * are drawn through RenderOpenAlLoopback. OpenOpenAlOutput gives nullopt on failure and then
 * leaves no device open. PlayDecodedByPlatform returns null for every clip.
 */
#include "engine/audio/openal/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <cstdlib>
#include <filesystem>

namespace Quorvale::Engine {
namespace {

// A machine without a sound card is no fault, but the sound libraries complain of it on the console.
bool MayHaveSoundCard()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path sockets = runtime ? runtime : "/run";
    // One sign is enough. With XDG_RUNTIME_DIR unset, the sockets are sought as /run/pulse and
    // /run/pipewire-0.
    return std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER") || std::filesystem::exists("/dev/snd") ||
           std::filesystem::exists(sockets / "pulse") || std::filesystem::exists(sockets / "pipewire-0");
}

} // namespace

bool OpenAlOutputMayOpen()
{
    return true;
}

std::optional<OpenAlOutput> OpenOpenAlOutput(AudioOutput output)
{
    // Pairs of attribute and value, ended by 0. Stereo floats mean that the buffer given to
    // RenderOpenAlLoopback must hold two floats a frame: 512 frames need 1024.
    constexpr ALCint LoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         AudioDevice::LoopbackRate,
                                         0};
    constexpr ALCint CardFormat[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};

    const bool loopback = output == AudioOutput::Loopback;
    if (!loopback && !MayHaveSoundCard())
        return std::nullopt;
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device)
        return std::nullopt;
    if (ALCcontext* context = alcCreateContext(device, loopback ? LoopbackFormat : CardFormat))
        return OpenAlOutput{device, context, loopback};
    // No OpenAlOutput was made to hold the device, so it is closed here.
    alcCloseDevice(device);
    return std::nullopt;
}

void RenderOpenAlLoopback(ALCdevice* device, float* samples, int frames)
{
    alcRenderSamplesSOFT(device, samples, frames);
}

void DeleteOpenAlSource(ALuint source)
{
    alDeleteSources(1, &source);
}

std::unique_ptr<Voice> PlayDecodedByPlatform(const AudioClip&, bool, float)
{
    return nullptr;
}

} // namespace Quorvale::Engine
