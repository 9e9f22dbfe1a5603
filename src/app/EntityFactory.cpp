#include "entities/EntityFactory.h"

#include "entities/LivingCreature.h"

namespace Quorvale::EntityFactory {

std::unique_ptr<Entity> MakeEntity(EntityId entityId)
{
    switch (entityId) {
    default: return std::make_unique<LivingCreature>();
    }
}

} // namespace Quorvale::EntityFactory
