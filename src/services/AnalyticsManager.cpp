#include "services/AnalyticsManager.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/base/Log.h"
#include "services/ServiceSettings.h"
#include "services/analytics/FileAnalyticsSink.h"

namespace Quorvale {

AnalyticsManager& AnalyticsManager::Instance()
{
    static AnalyticsManager manager;
    return manager;
}

void AnalyticsManager::Init()
{
    if (!_initialized)
        Init(std::make_shared<FileAnalyticsSink>());
}

void AnalyticsManager::Init(std::shared_ptr<IAnalyticsSink> sink)
{
    const ServiceSettings& settings = ServiceSettings::Current();
    _sink = std::move(sink);
    _sink->SetKeys(settings.analyticsGameKey, settings.analyticsSecretKey);
    _sink->Initialize();
    _initialized = true;
}

void AnalyticsManager::Shutdown()
{
    _initialized = false;
    _sink.reset();
}

void AnalyticsManager::SendButtonClicked(std::string_view sceneName, std::string_view parentName,
                                         std::string_view buttonName)
{
    SendEvent(fmt::format("Button clicked : Scene {} : Parent {} : Button {}", sceneName, parentName, buttonName));
}

void AnalyticsManager::SendEntitySpawned(EntityId entityId)
{
    SendEvent(fmt::format("Entity spawned : {}", entityId));
}

void AnalyticsManager::SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand)
{
    if (entityId == EntityId::Player)
        SendEvent(fmt::format("Entity died : {} : {} : {}", entityId, damageType, attacker));
    else
        SendEvent(fmt::format("Entity died : {}: {} : {} : {}", entityId, damageType, attacker, itemInHand));
}

void AnalyticsManager::SendWorldCreated(bool isTutorial)
{
    SendEvent(isTutorial ? "World loaded : Tutorial" : "World loaded : Small");
}

void AnalyticsManager::SendSceneLoaded(std::string_view sceneName)
{
    SendEvent(fmt::format("Scene loaded : {}", sceneName));
}

void AnalyticsManager::SendTimeSpent()
{
    SendEvent("Time spent in game");
}

void AnalyticsManager::SendTutorialStarted()
{
    SendEvent("Tutorial : Started");
}

void AnalyticsManager::SendTutorialSkipped(int step)
{
    SendEvent(fmt::format("Tutorial : Skiped : {}", step));
}

void AnalyticsManager::SendTutorialSkippedAutomatically()
{
    SendEvent("Tutorial : Skiped : Automatically");
}

void AnalyticsManager::SendTutorialStepCompleted(int step)
{
    SendEvent(fmt::format("Tutorial : Completed : {}", step));
}

void AnalyticsManager::SendQuestReplaced(int count)
{
    SendEvent(fmt::format("Quests : Replaced : {}", count));
}

void AnalyticsManager::SendQuestRemoved(int count)
{
    SendEvent(fmt::format("Quests : Removed : {}", count));
}

void AnalyticsManager::SendQuestCompleted(int count)
{
    SendEvent(fmt::format("Quests : Completed : {}", count));
}

void AnalyticsManager::SendEvent(std::string eventName)
{
    if (!_initialized)
        return;
    ThreadProcessor::Instance().AddTask(
        [this, eventName = std::move(eventName)] {
            if (_sink)
                _sink->NewDesignEvent(eventName);
        },
        Priority::MainThread);
}

} // namespace Quorvale
