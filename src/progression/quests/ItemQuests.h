#pragma once

#include "progression/quests/Quest.h"

namespace Quorvale {

// Have certain items in the backpack. It announces its completion at every check that finds them all.
class ItemQuest : public Quest {
public:
    // Each stack's count is the number needed.
    const std::vector<ItemPtr>& NecessaryItems() const { return _necessaryItems; }

    void Init(IMainInstance& mainInstance, IPlayer& player) override;
    // Progress counts up to and including the first kind that is not held in full.
    void CheckIfComplete() final;

protected:
    ItemQuest(int id, QuestType questType, std::vector<ItemPtr> necessary, std::vector<ItemPtr> reward);

private:
    std::vector<ItemPtr> _necessaryItems;
};

// Checked whenever the backpack changes.
class CollectQuest final : public ItemQuest {
public:
    CollectQuest(int id, QuestType questType, std::vector<ItemPtr> necessary, std::vector<ItemPtr> reward)
        : ItemQuest(id, questType, std::move(necessary), std::move(reward))
    {
    }

    void Init(IMainInstance& mainInstance, IPlayer& player) override;
};

// Checked after each successful craft. Mind the order of its lists.
class CraftQuest final : public ItemQuest {
public:
    CraftQuest(int id, QuestType questType, std::vector<ItemPtr> reward, std::vector<ItemPtr> necessary)
        : ItemQuest(id, questType, std::move(necessary), std::move(reward))
    {
    }

    void Init(IMainInstance& mainInstance, IPlayer& player) override;
};

} // namespace Quorvale
