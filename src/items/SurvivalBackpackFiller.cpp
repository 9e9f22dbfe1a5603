/*
 * Gives a new player starting tools through a routine that waits first and looks into the backpack
 * afterwards, so tools gained in the meantime are not doubled.
 */
#include "items/SurvivalBackpackFiller.h"

#include "catalogue/ItemSet.h"
#include "core/IMainInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Routine.h"
#include "items/IBackpack.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

namespace Quorvale {

namespace {

Engine::Routine AddItems(Engine::Handle<IPlayer> player)
{
    co_await Engine::Seconds{1};
    // The handle is tested after the wait because the player may be gone by then.
    if (player)
        SurvivalBackpackFiller::GiveMissingTools(*player);
}

} // namespace

SurvivalBackpackFiller::SurvivalBackpackFiller(IPlayer& player, IMainInstance& mainInstance)
{
    if (player.GetPlayerData().isNew && !mainInstance.GetWorld().GetWorldData().isTutorial)
        Engine::StartRoutine(*this, AddItems(player));
}

void SurvivalBackpackFiller::GiveMissingTools(IPlayer& player)
{
    IBackpack& backpack = *player.GetBackpack();
    for (ItemId itemId : {ItemId::CopperPickaxe, ItemId::WoodenSword}) {
        // Looks for these exact ids; another kind of pickaxe or sword does not count.
        if (backpack.GetItemCount(itemId) == 0)
            backpack.AddItem(ItemSet::GetItem(itemId), 1, OriginOfItem::Generated);
    }
}

} // namespace Quorvale
