#pragma once

#include <string>

namespace Quorvale::Engine::Thread {

// Names the calling thread and lowers its priority, as far as the system allows.
void BecomeBackgroundWorker(const std::string& name);

} // namespace Quorvale::Engine::Thread
