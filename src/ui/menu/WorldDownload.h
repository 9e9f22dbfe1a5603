#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvale {

// The parts of the data that a world needs where they come after the menu (engine/files/DataParts.h): what every
// world draws and plays, and the template that the world with this seed was copied from.
std::vector<std::string> WorldParts(std::int64_t seed);

// Waits until the parts have come, behind the loading screen with their progress on its bar, and then calls `enter`,
// which announces steps of its own. Where they have come already it calls it at once. When one cannot be had now it
// calls `failed` instead, with the loading screen gone; the page says what is missing.
Engine::Routine EnterOnceDownloaded(std::vector<std::string> parts, std::function<void()> enter,
                                    std::function<void()> failed);

} // namespace Quorvale
