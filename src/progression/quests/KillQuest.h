/*
 * Adds to Quest a kill counter that survives saving, because both the goal and the count go into
 * the record.
 */
#pragma once

#include "progression/quests/Quest.h"

namespace Quorvale {

// Defeat a number of creatures of one kind.
class KillQuest final : public Quest {
public:
    KillQuest(int id, QuestType questType, KillCount necessary, KillCount killed, std::vector<ItemPtr> reward);

    KillCount NecessaryEntity() const { return _necessaryEntity; }
    KillCount KilledEntity() const { return _killedEntity; }

    std::string Title() const override;
    QuestRecord ToRecord() const override;
    void Init(IMainInstance& mainInstance, IPlayer& player) override;
    void CheckIfComplete() override;

private:
    // Kills of other kinds are ignored.
    void OnEntityKilled(EntityId killedEntity);

    // Fixed once constructed; its count is the total progress.
    KillCount _necessaryEntity;
    KillCount _killedEntity;
};

} // namespace Quorvale
