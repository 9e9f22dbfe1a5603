/*
 * Stands in for an analytics service: Install gives the AnalyticsManager a new sink and answers
 * the same one, so that a test can read the names of the events sent to it. Keys and
 * initialisation are ignored.
 */
#pragma once

#include "services/AnalyticsManager.h"
#include "services/analytics/IAnalyticsSink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Quorvale::Testing {

// Keeps the analytics events, which arrive a frame after they are sent.
struct MemorySink final : IAnalyticsSink {
    static std::shared_ptr<MemorySink> Install()
    {
        auto sink = std::make_shared<MemorySink>();
        AnalyticsManager::Instance().Init(sink);
        return sink;
    }

    void SetKeys(std::string_view, std::string_view) override {}
    void Initialize() override {}
    void NewDesignEvent(std::string_view name) override { events.emplace_back(name); }

    // Matches the beginning of a name, in the order of arrival.
    std::vector<std::string> About(std::string_view subject) const
    {
        std::vector<std::string> found;
        std::ranges::copy_if(events, std::back_inserter(found),
                             [&](const auto& event) { return event.starts_with(subject); });
        return found;
    }

    std::vector<std::string> events;
};

} // namespace Quorvale::Testing
