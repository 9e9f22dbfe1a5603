#include "engine/files/DataParts.h"

namespace Quorvale::Engine::DataParts {

// Each platform's own: platform/desktop or platform/web.
Progress WantFromPlatform(std::string_view part);

namespace {

std::function<Progress(std::string_view)>& StandIn()
{
    // Made at first use, whatever the order of start-up.
    static std::function<Progress(std::string_view)> source;
    return source;
}

} // namespace

Progress Want(std::string_view part)
{
    return StandIn() ? StandIn()(part) : WantFromPlatform(part);
}

void SetSource(std::function<Progress(std::string_view)> source)
{
    StandIn() = std::move(source);
}

} // namespace Quorvale::Engine::DataParts
