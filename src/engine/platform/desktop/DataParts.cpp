#include "engine/files/DataParts.h"

namespace Quorvale::Engine::DataParts {

// The data folder is whole beside the program.
Progress WantFromPlatform(std::string_view)
{
    return {};
}

} // namespace Quorvale::Engine::DataParts
