#pragma once

#include <string>

namespace Quorvale::Engine::System {

// The user's language as a lower-case two-letter code; "en" when it is unknown.
std::string Language();
std::string DeviceModel();
int MemoryMegabytes();
int ProcessorCount();

// Hands a web address to the user's browser. Anything but http and https is refused, and so is a run with no window.
bool OpenUrl(const std::string& url);

} // namespace Quorvale::Engine::System
