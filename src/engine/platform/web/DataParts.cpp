#include "engine/files/DataParts.h"

#include <string>

// The page's side is in Library.js: how much of the part has come, 1 once it is in the data folder, or below 0 when
// it cannot be had now.
extern "C" double BramblecotWantData(const char* part);

namespace Quorvale::Engine::DataParts {

Progress WantFromPlatform(std::string_view part)
{
    const double fraction = BramblecotWantData(std::string(part).c_str());
    if (fraction < 0)
        return {.fraction = 0, .failed = true};
    return {.fraction = static_cast<float>(fraction)};
}

} // namespace Quorvale::Engine::DataParts
