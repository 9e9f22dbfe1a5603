#include "items/SurvivalBackpackFiller.h"

#include "catalogue/ItemSet.h"
#include "core/IMainInstance.h"
#include "items/IBackpack.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

namespace Quorvale {

SurvivalBackpackFiller::SurvivalBackpackFiller(IPlayer& player, IMainInstance& mainInstance)
{
    // At once, so that the hotbar holds the tools from the first frame in which the world is seen.
    if (player.GetPlayerData().isNew && !mainInstance.GetWorld().GetWorldData().isTutorial)
        GiveMissingTools(player);
}

void SurvivalBackpackFiller::GiveMissingTools(IPlayer& player)
{
    IBackpack& backpack = *player.GetBackpack();
    for (ItemId itemId : {ItemId::CopperPickaxe, ItemId::WoodenSword}) {
        if (backpack.GetItemCount(itemId) == 0)
            backpack.AddItem(ItemSet::GetItem(itemId), 1, OriginOfItem::Generated);
    }
}

} // namespace Quorvale
