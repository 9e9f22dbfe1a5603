/*
 * Moves a drop during its burst and dresses its view. Fly picks a random open neighbour cell and
 * starts Burst, which follows a throwing curve through the movement controller. OnPositionChanged
 * watches each step and ends the burst at a collision or in lava that burns the item, then raises
 * MovementFinished, on which the drop falls or is removed.
 */
#include "items/drops/ItemController.h"

#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "items/drops/Drop.h"
#include "world/IWorld.h"

#include <cmath>
#include <vector>

namespace Quorvale {

namespace {

constexpr float BurstGravity = 29.43f;
constexpr float UpwardSpeed = 8;
constexpr float SidewaysSpeed = 3;

struct Exit {
    Vector2i offset;
    int minAngle;
    int maxAngle; // left out, unless it is the only one
};

constexpr Exit Exits[] = {
    {{-1, -1}, 180, 270}, {{-1, 0}, 180, 180}, {{-1, 1}, 90, 180}, {{0, -1}, 270, 270},
    {{0, 1}, 90, 90},     {{1, -1}, 270, 360}, {{1, 0}, 0, 0},     {{1, 1}, 0, 90},
};

// A corner is open only when both cells beside it are.
std::vector<Exit> OpenExits(const IWorld& world, Vector2i cell)
{
    const auto isOpen = [&](Vector2i offset) {
        // For a straight exit one of the two cells beside it is the drop's own, at offset zero,
        // which counts as open even when it is solid.
        return offset == Vector2i::Zero || !world.GetTileData(cell + offset).GetTileSettings().IsCollider();
    };
    std::vector<Exit> open;
    for (const Exit& exit : Exits) {
        if (isOpen(exit.offset) && isOpen({exit.offset.x, 0}) && isOpen({0, exit.offset.y}))
            open.push_back(exit);
    }
    return open;
}

} // namespace

ItemController::ItemController(Drop& drop, IMainInstance& mainInstance)
    : EntityController(drop, mainInstance), _drop(drop)
{
}

void ItemController::Fly()
{
    const auto exits = OpenExits(GetMainInstance().GetWorld(), _drop.CurrentPosWorld());
    if (exits.empty())
        return;
    const Exit& exit = exits[RandomManager::Next(static_cast<int>(exits.size()))];
    // Only one burst may move the drop at a time.
    StopFlying();
    _flyTask =
        Engine::StartRoutine(_drop, Burst(static_cast<float>(RandomManager::Next(exit.minAngle, exit.maxAngle))));
}

Engine::Routine ItemController::Burst(float angle)
{
    const Vector2 start = _drop.TrPosition();
    // Angle 90 is straight up. Angles from 46 to 134 get the higher speed, so 60 starts at 8 and
    // 45 at 3. Straight up, the drop rises about 1.09 tiles in 0.27 seconds before it turns.
    const Vector2 launch = Math::Rotated({std::abs(angle - 90) < 45 ? UpwardSpeed : SidewaysSpeed, 0}, angle);
    float time = 0;
    while (_drop.TrPosition().y > 0) {
        co_await Engine::NextFrame{};
        const float frameTime = Engine::Time::Delta();
        // Paused time does not count towards the curve, and a frame of no length would divide by
        // zero below.
        if (GetMainInstance().GetFrameEvents().Paused() || frameTime <= 0)
            continue;
        time += frameTime;
        // The point on the curve is worked out from the start each time, so small errors of single
        // frames do not add up.
        const Vector2 step = start + launch * time - Vector2(0, 0.5f * BurstGravity * time * time) - _drop.TrPosition();
        // Collisions count only on the way down, so the rise is not cut short by a block.
        GetMovementController().Move(_drop.TrPosition(), step / frameTime,
                                     {.isFlying = true, .isIgnoreCollision = step.y > 0});
    }
}

void ItemController::OnGOLoaded()
{
    ItemGO* view = GetEntityGO();
    // The item is null once the drop is disposed, and then there is nothing to show.
    if (!view || !_drop.GetItem())
        return;
    view->Init(_drop.GetItem()->GetItemId());
    const ProjectileProperties& projectile = _drop.GetItem()->Properties().projectile;
    if (projectile.projectileType != ProjectileType::None)
        view->AttachParticle(projectile.particleType);
}

void ItemController::OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell)
{
    EntityController::OnPositionChanged(position, collided, collisionCell);
    // The base call may have led to the drop's disposal.
    if (_drop.Disposed())
        return;
    const bool inLava = GetSurroundingController().IsInLava();
    if (collided || (inLava && !_drop.IsLavaProof())) {
        // Stopped before the event, as its handler may start a fall or remove the drop.
        StopFlying();
        MovementFinished.Raise(inLava);
    }
}

} // namespace Quorvale
