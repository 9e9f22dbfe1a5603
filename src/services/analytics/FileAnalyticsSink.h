#pragma once

#include "services/analytics/IAnalyticsSink.h"

namespace Quorvale {

// The local stand-in: when the settings ask for it, a line for each event in "analytics.log" of the save folder.
class FileAnalyticsSink final : public IAnalyticsSink {
public:
    void SetKeys(std::string_view, std::string_view) override {}
    void Initialize() override;
    void NewDesignEvent(std::string_view eventName) override;

private:
    bool _recording = false;
};

} // namespace Quorvale
