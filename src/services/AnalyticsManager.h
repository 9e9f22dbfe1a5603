#pragma once

#include "services/analytics/IAnalitycsController.h"

#include <memory>
#include <string_view>

namespace Quorvale {

class IAnalyticsSink;

// The one way in for the game's analytics events, handed on at once to the service behind it. Any thread may send;
// what is sent before Init is lost.
class AnalyticsManager final {
public:
    static AnalyticsManager& Instance();

    // Starts the service once; the second form puts another one behind the same events, as tests do.
    void Init();
    void Init(std::shared_ptr<IAnalyticsSink> sink);
    // Back to a service that has not started, as before the splash scene.
    void Shutdown();

    void SendError(Log::Type logType, std::string_view condition, std::string_view stackTrace);
    void SendButtonClicked(std::string_view sceneName, std::string_view parentName, std::string_view buttonName);
    void SendEntitySpawned(EntityId entityId);
    void SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand);
    void SendWorldCreated(bool isTutorial);
    // The time is not sent.
    void SendSceneLoaded(std::string_view sceneName, float time);
    // Once a second of game clock; the count is not sent.
    void SendTimeSpent(int minutes);
    void SendTutorialStarted();
    void SendTutorialSkipped(int step);
    void SendTutorialSkippedAutomatically();
    void SendTutorialStepCompleted(int step);
    void SendQuestReplaced(int count);
    void SendQuestRemoved(int count);
    void SendQuestCompleted(int count);

private:
    AnalyticsManager();

    std::unique_ptr<IAnalitycsController> _gaController;
};

} // namespace Quorvale
