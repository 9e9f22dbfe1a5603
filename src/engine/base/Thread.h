#pragma once

#include <string>

namespace Quorvale::Engine::Thread {

// Names the calling thread and lowers its priority, as far as the system allows.
void BecomeBackgroundWorker(const std::string& name);

// Whether threads beside the main one can run here. A page that is not cross-origin isolated has none: there the
// workers' tasks must run on the main thread, between frames.
bool CanRunWorkers();

} // namespace Quorvale::Engine::Thread
