#include "entities/EntityFactory.h"

#include "creatures/CreatureFactory.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "entities/LivingCreature.h"
#include "items/drops/Drop.h"

namespace Quorvale::EntityFactory {

std::unique_ptr<Entity> MakeEntity(EntityId entityId)
{
    switch (entityId) {
    case EntityId::Item: return std::make_unique<Drop>();
    case EntityId::Projectile: return std::make_unique<BaseProjectile>();
    default: return MakeCreature(entityId);
    }
}

} // namespace Quorvale::EntityFactory
