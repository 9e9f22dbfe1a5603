#pragma once

#include <string_view>

namespace Quorvale {

// What the game needs of an analytics service. Main thread.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;

    virtual void SetKeys(std::string_view gameKey, std::string_view secretKey) = 0;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(std::string_view eventName) = 0;
};

} // namespace Quorvale
