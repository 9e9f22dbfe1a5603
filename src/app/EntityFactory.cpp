/*
 * Turns an entity id into its model object, the component that shows it and the steps that ready
 * its looks beforehand; an id without a case of its own is handled as a creature.
 */
#include "entities/EntityFactory.h"

#include "app/PlayerClient.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/assets/WorldObjects.h"
#include "creatures/CreatureFactory.h"
#include "creatures/bosses/DarkSpiritGO.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "engine/scene/GameObject.h"
#include "entities/LivingCreature.h"
#include "items/drops/Drop.h"
#include "items/drops/ItemGO.h"
#include "player/views/PlayerGO.h"

namespace Quorvale::EntityFactory {

std::unique_ptr<Entity> MakeEntity(EntityId entityId)
{
    switch (entityId) {
    case EntityId::Player: return std::make_unique<PlayerClient>();
    case EntityId::Item: return std::make_unique<Drop>();
    case EntityId::Projectile: return std::make_unique<BaseProjectile>();
    default: return MakeCreature(entityId);
    }
}

bool HasView(EntityId entityId)
{
    // Items and projectiles pass without a look-up; other ids, the player's too, need an asset
    // filed under their enum name.
    return entityId == EntityId::Item || entityId == EntityId::Projectile ||
           Main::Instance().GetWorldObjects().EntityBox().GetAsset(EnumName(entityId));
}

EntityGO& AddView(Engine::GameObject& object, EntityId entityId)
{
    switch (entityId) {
    case EntityId::Player: return object.AddComponent<PlayerGO>(entityId);
    case EntityId::DarkSpirit: return object.AddComponent<DarkSpiritGO>(entityId);
    case EntityId::Item:
    case EntityId::Projectile: return object.AddComponent<ItemGO>(entityId);
    default: return object.AddComponent<LivingCreatureGO>(entityId);
    }
}

namespace {

Steps NothingToRead()
{
    // The co_return alone makes this a coroutine, so callers get Steps that end without work.
    co_return;
}

} // namespace

Steps PrepareView(EntityId entityId)
{
    switch (entityId) {
    case EntityId::Player:
    case EntityId::Item:
    case EntityId::Projectile: return NothingToRead();
    // An id without a view gets the empty steps, so PrepareLooks is not asked about a creature
    // that has no asset.
    default: return HasView(entityId) ? LivingCreatureGO::PrepareLooks(entityId) : NothingToRead();
    }
}

} // namespace Quorvale::EntityFactory
