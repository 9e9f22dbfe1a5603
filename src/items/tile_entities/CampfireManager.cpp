/*
 * Gives and takes the cozy-fire effect as players change cells and as fires are lit or put out. A
 * move checks the player against the registered fires, a lit fire checks the players against
 * itself alone, and an extinguished one checks them against the fires still burning. Each path
 * ends in SetCozy, which acts only when the effect has to change.
 */
#include "items/tile_entities/CampfireManager.h"

#include "catalogue/ItemSet.h"
#include "core/IMainInstance.h"
#include "creatures/effects/IEffectManager.h"
#include "items/tile_entities/Campfire.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {

namespace {

void SetCozy(IPlayer& player, bool cozy)
{
    IEffectManager& effects = player.GetEffectManager();
    if (cozy == effects.HasEffect(BuffId::CozyFire))
        return;
    if (cozy)
        effects.Apply(*ItemSet::GetItem(ItemId::CozyFire));
    else
        effects.Remove(BuffId::CozyFire);
}

} // namespace

CampfireManager::CampfireManager(IMainInstance& mainInstance) : BaseTileEntityManager(mainInstance)
{
    mainInstance.GameEjected.Subscribe(*this, [this] { EndLife(); });
    mainInstance.GetWorld().PlayerAdded.Subscribe(*this, [this](IPlayer& player) {
        player.WorldPositionChanhged.Subscribe(
            *this, [this, &player](IEntity&, Vector2i, Vector2i cell) { SetCozy(player, IsWarm(cell)); });
    });
}

bool CampfireManager::RegisterEntity(Vector2i worldPos, ItemId)
{
    const auto campfire = std::make_shared<Campfire>(worldPos, true);
    HandleBurn(*campfire);
    return RegisterEntity(campfire);
}

bool CampfireManager::RegisterEntity(TileEntityPtr entity)
{
    // The typed pointer is taken before entity is moved away, as Init and the subscriptions need
    // it afterwards. A refused fire gets neither.
    const auto campfire = std::dynamic_pointer_cast<Campfire>(entity);
    if (!campfire || !BaseTileEntityManager::RegisterEntity(std::move(entity)))
        return false;
    campfire->Init(MainInstance(), false);
    campfire->OnBurn.Subscribe(*this, [this](Campfire& lit) { HandleBurn(lit); });
    campfire->OnExtinguish.Subscribe(*this, [this](Campfire&) { HandleExtinguish(); });
    return true;
}

TileEntityPtr CampfireManager::UnregisterEntity(Vector2i worldPos)
{
    // Put out while still registered: its flag is already false when HandleExtinguish runs, so it
    // no longer counts as warmth, and players it alone warmed lose the effect.
    if (const auto campfire = FindCampfire(worldPos))
        campfire->Extinguish();
    return BaseTileEntityManager::UnregisterEntity(worldPos);
}

TileEntityPtr CampfireManager::GetEntity(Vector2i worldPos) const
{
    if (auto entity = BaseTileEntityManager::GetEntity(worldPos))
        return entity;
    // The exact cell wins; failing that, a fire at (10, 10) is also found from (11, 9).
    for (Vector2i direction : Vector2i::Directions8) {
        if (auto entity = BaseTileEntityManager::GetEntity(worldPos + direction))
            return entity;
    }
    return nullptr;
}

std::shared_ptr<Campfire> CampfireManager::FindCampfire(Vector2i worldPos) const
{
    // The cast needs no check, as RegisterEntity lets only campfires in; null stays null.
    return std::static_pointer_cast<Campfire>(GetEntity(worldPos));
}

bool CampfireManager::IsWarm(Vector2i position) const
{
    return std::ranges::any_of(Entities(), [&](const TileEntityPtr& entity) {
        return static_cast<const Campfire&>(*entity).CanHealingAtPosition(position);
    });
}

void CampfireManager::HandleBurn(const Campfire& campfire)
{
    for (IPlayer* player : MainInstance().GetWorld().Players()) {
        if (campfire.CanHealingCreature(*player))
            SetCozy(*player, true);
    }
}

void CampfireManager::HandleExtinguish()
{
    for (IPlayer* player : MainInstance().GetWorld().Players()) {
        // Another fire may still reach the player: with fires at x = 0 and x = 60 in one row,
        // someone at x = 30 keeps the effect when either goes out.
        if (!IsWarm(player->CurrentPosWorld()))
            SetCozy(*player, false);
    }
}

} // namespace Quorvale
