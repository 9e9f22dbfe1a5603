/*
 * Chooses the back end and keeps a global pointer to the living device, which the base constructor
 * sets and the destructor clears, so Current() may be called only while a device exists.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/base/Log.h"

namespace Quorvale::Engine {
namespace {

AudioDevice* current = nullptr;

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output, bool headless)
{
    // A loopback is tried even in a headless run, since it needs no sound card.
    if (output == AudioOutput::Loopback || !headless) {
        if (auto device = OpenOpenAlDevice(output))
            return device;
        Log::Info("There is no sound device; the game goes on silently");
    }
    return std::make_unique<NullAudioDevice>();
}

AudioDevice& AudioDevice::Current()
{
    return *current;
}

AudioDevice::AudioDevice()
{
    current = this;
}

AudioDevice::~AudioDevice()
{
    current = nullptr;
}

} // namespace Quorvale::Engine
