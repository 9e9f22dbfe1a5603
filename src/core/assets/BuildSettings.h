#pragma once

#include <string>

namespace Quorvale {

struct BuildSettings {
    std::string buildVersion;
    std::string buildNumber;

    // Empty when the data folder has none.
    static const BuildSettings& Instance();

    std::string FormattedVersion() const;
};

} // namespace Quorvale
