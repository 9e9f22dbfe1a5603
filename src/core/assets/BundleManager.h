#pragma once

#include "engine/scene/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quorvale {

namespace Engine {
class Bundle;
}

// Loads each bundle of the data folder once, and keeps it for the rest of the process. Main thread.
namespace BundleManager {

inline constexpr std::string_view BuildTarget = "Android";

// Both take a frame for each bundle they have to load. Progress runs from 0 up to, but not including, 1.
Engine::Routine Init();
Engine::Routine LoadAllBundleHeadersAsync(std::function<void(float)> progressCallback = {});
// The two in one call, for tools that run no frames.
void LoadAllAtOnce();

// Names are lower case. A bundle that is not loaded is logged and gives null.
const Engine::Bundle* LoadBundle(std::string_view bundleName);
const std::string* LoadAssetFromBundle(std::string_view bundleName, std::string_view assetName);

} // namespace BundleManager
} // namespace Quorvale
