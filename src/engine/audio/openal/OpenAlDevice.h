#pragma once

#include "engine/audio/AudioDevice.h"

namespace Quorvale::Engine {

// Null when the output cannot be opened.
std::unique_ptr<AudioDevice> OpenOpenAlDevice(AudioOutput output);

} // namespace Quorvale::Engine
