/*
 * Reads the build's version and number from a JSON table on the first call of Instance, and hands
 * out that same object from then on.
 */
#include "core/assets/BuildSettings.h"

#include "engine/files/Resources.h"

#include <fmt/core.h>

namespace Quorvale {

const BuildSettings& BuildSettings::Instance()
{
    static const BuildSettings settings = [] {
        constexpr std::string_view Path = "Tables/BuildSettings.json";
        const Engine::Json json = Engine::Resources::Exists(Path) ? Engine::Resources::ReadJson(Path) : Engine::Json();
        // The braces fill the fields in declaration order, so reordering the struct's members
        // would swap version and number.
        return BuildSettings{json["BuildVersion"].AsString(), json["BuildNumber"].AsString()};
    }();
    return settings;
}

std::string BuildSettings::FormattedVersion() const
{
    return fmt::format("Version : {}({})", buildVersion, buildNumber);
}

} // namespace Quorvale
