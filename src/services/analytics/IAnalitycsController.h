/*
 * A pure interface through which game code reports errors, clicks, scenes, worlds, entities,
 * quests and tutorial progress; it holds no state, so whatever a report needs beyond its arguments
 * the implementation has to keep.
 */
#pragma once

#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Log.h"
#include "entities/DamageType.h"

#include <string_view>

namespace Quorvale {

// An analytics service as the game reports to it. The send operations may be called from any thread.
class IAnalitycsController {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IAnalitycsController() = default;

    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
    // The texts are views into the caller's memory: an implementation that passes a report on to
    // another thread has to copy them before it returns.
    virtual void SendError(Log::Type logType, std::string_view condition, std::string_view stackTrace) = 0;
    virtual void SendButtonClicked(std::string_view sceneName, std::string_view parentName,
                                   std::string_view buttonName) = 0;
    virtual void SendEntitySpawned(EntityId entityId) = 0;
    virtual void SendWorldCreated(bool isTutorial) = 0;
    virtual void SendSceneLoaded(std::string_view sceneName) = 0;
    virtual void SendTimeSpentInGame() = 0;
    virtual void SendTutorialStarted() = 0;
    virtual void SendTutorialSkipped(int step) = 0;
    virtual void SendTutorialSkippedAutomatically() = 0;
    virtual void SendTutorialStepCompleted(int step) = 0;
    virtual void SendEntityDied(EntityId entityId, EntityId attacker, DamageType damageType, ItemId itemInHand) = 0;
    virtual void SendQuestReplaced(int count) = 0;
    virtual void SendQuestRemoved(int count) = 0;
    virtual void SendQuestCompleted(int count) = 0;
};

} // namespace Quorvale
