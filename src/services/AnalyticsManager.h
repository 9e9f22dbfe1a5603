#pragma once

#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "entities/DamageType.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvale {

class IAnalyticsSink;

// Words the game's events and hands them to the analytics service on the main thread. Any thread may send;
// what is sent before Init is lost.
class AnalyticsManager final {
public:
    static AnalyticsManager& Instance();

    // Starts the local stand-in, unless a sink is already at work.
    void Init();
    void Init(std::shared_ptr<IAnalyticsSink> sink);
    void Shutdown();

    // Accepted and dropped: the service takes no error reports.
    void SendError(std::string_view, std::string_view) {}
    void SendButtonClicked(std::string_view sceneName, std::string_view parentName, std::string_view buttonName);
    void SendEntitySpawned(EntityId entityId);
    void SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand);
    void SendWorldCreated(bool isTutorial);
    void SendSceneLoaded(std::string_view sceneName);
    void SendTimeSpent();
    void SendTutorialStarted();
    void SendTutorialSkipped(int step);
    void SendTutorialSkippedAutomatically();
    void SendTutorialStepCompleted(int step);
    void SendQuestReplaced(int count);
    void SendQuestRemoved(int count);
    void SendQuestCompleted(int count);

private:
    void SendEvent(std::string eventName);

    std::shared_ptr<IAnalyticsSink> _sink;
    std::atomic<bool> _initialized = false;
};

} // namespace Quorvale
