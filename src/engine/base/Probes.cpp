#include "engine/base/Probes.h"

#include <map>
#include <utility>

namespace Quorvale::Engine::Probes {
namespace {

std::map<std::string, Reader, std::less<>>& All()
{
    static std::map<std::string, Reader, std::less<>> probes;
    return probes;
}

} // namespace

void Set(std::string name, Reader read)
{
    All().insert_or_assign(std::move(name), std::move(read));
}

std::optional<std::string> Read(std::string_view name)
{
    const auto probe = All().find(name);
    if (probe == All().end())
        return std::nullopt;
    return probe->second();
}

} // namespace Quorvale::Engine::Probes
