/*
 * Measures distances between creatures and casts rays at them, using their bounding boxes.
 */
#include "entities/EntityHelper.h"

#include "engine/math/Math.h"
#include "entities/ILivingCreature.h"

#include <algorithm>

namespace Quorvale::Helper {

float Distance(const ILivingCreature& creature, const ILivingCreature& target)
{
    const Bounds own = creature.GetBounds();
    const Bounds other = target.GetBounds();
    // With boxes (0,0)-(1,2) and (3,0)-(4,2) this measures from (1,2) to (3,0), about 2.83.
    return own.center.x < other.center.x ? glm::distance(own.Max(), other.Min())
                                         : glm::distance(own.Min(), other.Max());
}

std::vector<EntityHit> AABBEntityRaycast(Vector2 start, Vector2 direction, float maxDistance,
                                         std::span<ILivingCreature* const> entities)
{
    // A unit direction makes the ray's distances comparable with maxDistance.
    direction = Math::Normalized(direction);

    std::vector<EntityHit> hits;
    for (ILivingCreature* creature : entities) {
        const std::optional<float> distance = creature->GetBounds().IntersectRay(start, direction);
        if (!distance || *distance > maxDistance)
            continue;
        // Each hit becomes the limit for the rest: distances 5, 7 and 3 leave 5 and 3 in the list.
        maxDistance = *distance;
        if (std::ranges::find(hits, creature, &EntityHit::creature) == hits.end())
            hits.push_back({creature, *distance});
    }
    return hits;
}

} // namespace Quorvale::Helper
