/*
 * Passes each analytics event straight to the controller it owns, keeping no queue or counters of
 * its own. Init with a sink and Shutdown both swap that controller for a new one, and the sending
 * methods use whichever is in place.
 */
#include "services/AnalyticsManager.h"

#include "services/analytics/GAController.h"

namespace Quorvale {

// The controller exists from construction on, and each swap puts a new one in its place, so the
// pointer is never null and the sending methods need no check.
AnalyticsManager::AnalyticsManager() : _gaController(std::make_unique<GAController>()) {}

AnalyticsManager& AnalyticsManager::Instance()
{
    // Built on the first call; the language guarantees that this happens once, even when several
    // threads arrive together.
    static AnalyticsManager manager;
    return manager;
}

void AnalyticsManager::Init()
{
    _gaController->Init();
}

void AnalyticsManager::Init(std::shared_ptr<IAnalyticsSink> sink)
{
    // The new controller is built before the old one is destroyed, and it must be started here,
    // since a fresh one has not been.
    _gaController = std::make_unique<GAController>(std::move(sink));
    _gaController->Init();
}

void AnalyticsManager::Shutdown()
{
    // Nothing sent after this is recorded until one of the Init forms runs again.
    _gaController = std::make_unique<GAController>();
}

void AnalyticsManager::SendError(Log::Type logType, std::string_view condition, std::string_view stackTrace)
{
    _gaController->SendError(logType, condition, stackTrace);
}

void AnalyticsManager::SendButtonClicked(std::string_view sceneName, std::string_view parentName,
                                         std::string_view buttonName)
{
    _gaController->SendButtonClicked(sceneName, parentName, buttonName);
}

void AnalyticsManager::SendEntitySpawned(EntityId entityId)
{
    _gaController->SendEntitySpawned(entityId);
}

void AnalyticsManager::SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand)
{
    _gaController->SendEntityDied(entityId, attacker, damageType, itemInHand);
}

void AnalyticsManager::SendWorldCreated(bool isTutorial)
{
    _gaController->SendWorldCreated(isTutorial);
}

// The loading time stays unnamed because only the scene's name is passed on.
void AnalyticsManager::SendSceneLoaded(std::string_view sceneName, float)
{
    _gaController->SendSceneLoaded(sceneName);
}

void AnalyticsManager::SendTimeSpent(int)
{
    _gaController->SendTimeSpentInGame();
}

void AnalyticsManager::SendTutorialStarted()
{
    _gaController->SendTutorialStarted();
}

void AnalyticsManager::SendTutorialSkipped(int step)
{
    _gaController->SendTutorialSkipped(step);
}

void AnalyticsManager::SendTutorialSkippedAutomatically()
{
    _gaController->SendTutorialSkippedAutomatically();
}

void AnalyticsManager::SendTutorialStepCompleted(int step)
{
    _gaController->SendTutorialStepCompleted(step);
}

void AnalyticsManager::SendQuestReplaced(int count)
{
    _gaController->SendQuestReplaced(count);
}

void AnalyticsManager::SendQuestRemoved(int count)
{
    _gaController->SendQuestRemoved(count);
}

void AnalyticsManager::SendQuestCompleted(int count)
{
    _gaController->SendQuestCompleted(count);
}

} // namespace Quorvale
