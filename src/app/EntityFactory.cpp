#include "entities/EntityFactory.h"

#include "entities/LivingCreature.h"
#include "items/drops/Drop.h"

namespace Quorvale::EntityFactory {

std::unique_ptr<Entity> MakeEntity(EntityId entityId)
{
    switch (entityId) {
    case EntityId::Item: return std::make_unique<Drop>();
    default: return std::make_unique<LivingCreature>();
    }
}

} // namespace Quorvale::EntityFactory
