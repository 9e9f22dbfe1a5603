/*
 * Measures progress by what the backpack holds, not by what was gathered since the quest began.
 * ItemQuest::Init sums the needed counts into the total, and each subclass then subscribes
 * CheckIfComplete to its own events.
 */
#include "progression/quests/ItemQuests.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "items/IBackpack.h"
#include "items/crafting/CraftManager.h"
#include "player/IPlayer.h"

#include <algorithm>

namespace Quorvale {

ItemQuest::ItemQuest(int id, QuestType questType, std::vector<ItemPtr> necessary, std::vector<ItemPtr> reward)
    : Quest(id, questType, std::move(reward)), _necessaryItems(std::move(necessary))
{
}

void ItemQuest::Init(IMainInstance& mainInstance, IPlayer& player)
{
    Quest::Init(mainInstance, player);
    // Starting from 0 keeps a second Init from doubling the total.
    _totalProgress = 0;
    for (const ItemPtr& needed : _necessaryItems)
        _totalProgress += needed->StackCount();
}

void ItemQuest::CheckIfComplete()
{
    _currentProgress = 0;
    for (const ItemPtr& needed : _necessaryItems) {
        const int held = _player->GetBackpack()->GetItemCount(needed->GetItemId());
        // A surplus of one kind cannot make up for another: with 10 needed, 14 held count as 10.
        _currentProgress += std::clamp(held, 0, needed->StackCount());
        if (held < needed->StackCount())
            return;
    }
    RaiseComplete();
}

void CollectQuest::Init(IMainInstance& mainInstance, IPlayer& player)
{
    // The base call comes first because it clears _sources; placed last, it would drop the new
    // subscriptions.
    ItemQuest::Init(mainInstance, player);
    const auto check = [this](const auto&...) { CheckIfComplete(); };
    _sources += player.GetBackpack()->ItemAdded.Subscribe(check);
    _sources += player.GetBackpack()->ItemUpdated.Subscribe(check);
    _sources += player.GetBackpack()->ItemRemoved.Subscribe(check);
}

void CraftQuest::Init(IMainInstance& mainInstance, IPlayer& player)
{
    ItemQuest::Init(mainInstance, player);
    _sources += mainInstance.GetCraftManager().OnCraft.Subscribe([this](const Recipe&, bool success) {
        if (success)
            CheckIfComplete();
    });
}

} // namespace Quorvale
