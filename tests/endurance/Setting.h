#pragma once

#include "engine/base/Text.h"

#include <cstdlib>

namespace Quorvale::Testing {

// A number from the environment, by which a test is made longer or different.
inline int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? Engine::Text::ParseInt(text).value() : fallback;
}

} // namespace Quorvale::Testing
