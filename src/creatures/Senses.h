#pragma once

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "engine/base/Handle.h"
#include "engine/math/Math.h"
#include "entities/EntitySettings.h"
#include "entities/ILivingCreature.h"
#include "entities/ILivingCreatureStatsController.h"
#include "entities/LivingCreatureController.h"

#include <cstdint>

namespace Quorvale {

// What creatures notice about themselves and each other, and the small sums they steer by.

inline Vector2 Center(const IEntity& entity)
{
    return entity.GetBounds().center;
}

inline Vector2i CenterCell(const IEntity& entity)
{
    return Helper::ToV2i(Center(entity));
}

inline bool Touching(const IEntity& a, const IEntity& b)
{
    return a.GetBounds().Intersects(b.GetBounds());
}

// False for null.
inline bool IsAlive(const ILivingCreature* creature)
{
    return creature && creature->StatsController().IsAlive();
}

inline const SurroundingController& Surroundings(const ILivingCreature& creature)
{
    return creature.GetLivingCreatureController().GetSurroundingController();
}

inline bool IsGrounded(const ILivingCreature& creature)
{
    return creature.GetLivingCreatureController().GetMovementController().IsGrounded();
}

// 1 when `to` is on the right of `from`, else -1.
inline float SideOf(const IEntity& from, const IEntity& to)
{
    return Center(from).x < Center(to).x ? 1.0f : -1.0f;
}

inline float RandomSide()
{
    return RandomManager::Next(0, 2) == 0 ? -1.0f : 1.0f;
}

// Zero when the points coincide.
inline Vector2 Towards(Vector2 from, Vector2 to)
{
    return Math::Normalized(to - from);
}

inline std::int64_t CurrentTick(IMainInstance& mainInstance)
{
    return mainInstance.GetFrameEvents().Time();
}

} // namespace Quorvale
