#pragma once

#include "core/IMainInstance.h"

#include <memory>

namespace Quorvale::Main {

// Throws when there is no locator.
IMainInstance& Instance();
bool HasInstance();

// For start-up and for the locator itself. The previous locator is freed at the end of the frame.
void SetInstance(std::shared_ptr<IMainInstance> instance);

} // namespace Quorvale::Main
