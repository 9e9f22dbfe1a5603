/*
 * Turns game events into text and passes them to an analytics sink. The Send methods build their
 * text at once on the calling thread and meet in SendEvent, which drops it before Init and
 * otherwise queues it for the main thread.
 */
#include "services/analytics/GAController.h"

#include "core/threads/ThreadProcessor.h"
#include "services/ServiceSettings.h"
#include "services/analytics/FileAnalyticsSink.h"

#include <fmt/core.h>

namespace Quorvale {

GAController::GAController(std::shared_ptr<IAnalyticsSink> sink)
    : _sink(sink ? std::move(sink) : std::make_shared<FileAnalyticsSink>())
{
}

GAController::~GAController() = default;

GAkeys GAController::GameKeys()
{
    const ServiceSettings& settings = ServiceSettings::Current();
    return {settings.analyticsGameKey, settings.analyticsSecretKey};
}

void GAController::Init()
{
    if (_initialized)
        return;
    const GAkeys keys = GameKeys();
    // The sink gets its keys before it is initialized.
    _sink->SetKeys(keys.GameKey, keys.SecretKey);
    _sink->Initialize();
    // Set last, so that an event sent from another thread meanwhile is dropped rather than queued
    // for a sink that is not ready. The flag is atomic for the same reason.
    _initialized = true;
}

void GAController::SendButtonClicked(std::string_view sceneName, std::string_view parentName,
                                     std::string_view buttonName)
{
    SendEvent(fmt::format("Button clicked : Scene {} : Parent {} : Button {}", sceneName, parentName, buttonName));
}

void GAController::SendEntitySpawned(EntityId entityId)
{
    SendEvent(fmt::format("Entity spawned : {}", entityId));
}

void GAController::SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand)
{
    // The order is victim, damage type, attacker. Only the death of something other than the
    // player adds the item in hand.
    if (entityId == EntityId::Player)
        SendEvent(fmt::format("Entity died : {} : {} : {}", entityId, damageType, attacker));
    else
        SendEvent(fmt::format("Entity died : {}: {} : {} : {}", entityId, damageType, attacker, itemInHand));
}

void GAController::SendWorldCreated(bool isTutorial)
{
    // Every world that is not the tutorial is reported as Small.
    SendEvent(isTutorial ? "World loaded : Tutorial" : "World loaded : Small");
}

void GAController::SendSceneLoaded(std::string_view sceneName)
{
    SendEvent(fmt::format("Scene loaded : {}", sceneName));
}

void GAController::SendTimeSpentInGame()
{
    SendEvent("Time spent in game");
}

void GAController::SendTutorialStarted()
{
    SendEvent("Tutorial : Started");
}

void GAController::SendTutorialSkipped(int step)
{
    SendEvent(fmt::format("Tutorial : Skiped : {}", step));
}

void GAController::SendTutorialSkippedAutomatically()
{
    // Has a word where SendTutorialSkipped has the step number, so the two kinds of skip stay
    // apart.
    SendEvent("Tutorial : Skiped : Automatically");
}

void GAController::SendTutorialStepCompleted(int step)
{
    SendEvent(fmt::format("Tutorial : Completed : {}", step));
}

void GAController::SendQuestReplaced(int count)
{
    // The count is part of the name, so 3 gives "Quests : Replaced : 3", a different event from
    // that for 4.
    SendEvent(fmt::format("Quests : Replaced : {}", count));
}

void GAController::SendQuestRemoved(int count)
{
    SendEvent(fmt::format("Quests : Removed : {}", count));
}

void GAController::SendQuestCompleted(int count)
{
    SendEvent(fmt::format("Quests : Completed : {}", count));
}

// The task holds the service, so that an event already on its way survives the controller.
void GAController::SendEvent(std::string eventName)
{
    // Nothing is kept for later: Init does not send what was dropped here.
    if (!_initialized)
        return;
    // FileAnalyticsSink takes no lock, so its events have to arrive on one thread. The text is
    // moved into the task because the call returns before the task has to run.
    ThreadProcessor::Instance().AddTask(
        [sink = _sink, eventName = std::move(eventName)] { sink->NewDesignEvent(eventName); }, Priority::MainThread);
}

} // namespace Quorvale
