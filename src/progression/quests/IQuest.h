#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Event.h"
#include "persistence/players/QuestRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvale {

class IMainInstance;
class IPlayer;
class IQuest;

using QuestPtr = std::shared_ptr<IQuest>;

// One task of the journal. Always owned by a QuestPtr, since it leaves the journal inside its own events.
class IQuest {
public:
    virtual ~IQuest() = default;

    virtual int Id() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual int CurrentProgress() const = 0;
    virtual int TotalProgress() const = 0;
    virtual QuestType GetQuestType() const = 0;
    virtual const std::vector<ItemPtr>& Reward() const = 0;
    // The reward may be claimed.
    virtual bool Completed() const = 0;
    virtual QuestRecord ToRecord() const = 0;

    // The quest follows the player's deeds from Init until Detach.
    virtual void Init(IMainInstance& mainInstance, IPlayer& player) = 0;
    virtual void Detach() = 0;
    virtual void CheckIfComplete() = 0;
    // Announces that the reward has been claimed.
    virtual void RaiseFinished() = 0;

    Engine::Event<const QuestPtr&> QuestCompleted;
    Engine::Event<const QuestPtr&> QuestFinished;
};

} // namespace Quorvale
