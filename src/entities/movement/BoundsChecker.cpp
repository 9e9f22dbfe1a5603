/*
 * Finds which blocks a box runs into and how far it must be pushed to be clear of them. For each
 * face asked about, a thin slab is laid over that face, the blocks that overlap it are picked out,
 * and each one is turned into a push along the face's axis that is merged into one
 * BoundsCorrection. Those pushes are relative: the caller adds them to its own position. Nothing
 * but the slab thickness is kept between calls, so they may come in any order.
 */
#include "entities/movement/BoundsChecker.h"

#include "catalogue/EnumHelper.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {

namespace {

// The axis indexes a glm vector, 0 for x and 1 for y, and the direction is the sign of the outward
// normal, so one formula serves all four faces.
struct Face {
    int axis;
    double direction;
    BoundsCorrection::Side bit;
};

constexpr Face FaceOf(BoundsCheckerSide side)
{
    switch (side) {
    case BoundsCheckerSide::Up: return {1, 1, BoundsCorrection::Up};
    case BoundsCheckerSide::Down: return {1, -1, BoundsCorrection::Down};
    case BoundsCheckerSide::Left: return {0, -1, BoundsCorrection::Left};
    default: return {0, 1, BoundsCorrection::Right};
    }
}

// Straddles the entity's true face, which lies this far inside the tested box. It stops short of the corners, so that
// the floor is not taken for a wall nor a wall for the floor.
CollisionBox SlabOf(const CollisionBox& box, Face face, double thickness)
{
    constexpr double Skin = 0.05;

    // Each end loses half the thickness on a floor or ceiling slab and the whole thickness on a
    // wall slab, so the box's half height must exceed the thickness.
    CollisionBox slab(box.center, box.extents - glm::dvec2(thickness / 2, thickness));
    // With a half size of 0.5 and a thickness of 0.1, the top slab is centred 0.45 above the
    // middle and covers 0.40 to 0.50.
    slab.center[face.axis] += face.direction * (box.extents[face.axis] - Skin);
    slab.extents[face.axis] = thickness / 2;
    return slab;
}

bool Intersects(const CollisionBox& a, const CollisionBox& b)
{
    return std::abs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::abs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

// Platforms and shallow liquids are felt over a whole cell's height. Touching counts above and below only.
bool Overlaps(const CollisionBox& slab, const SurroundingBlock& block)
{
    // This box serves the overlap test alone. The push is still measured from the block's own
    // boundBox, which may be smaller than the cell.
    CollisionBox box(block.boundBox);
    if (block.tileData.brickStyle == BrickStyle::Full)
        box.extents = {0.5, 0.5};
    return std::abs(slab.center.x - box.center.x) < slab.extents.x + box.extents.x &&
           std::abs(slab.center.y - box.center.y) <= slab.extents.y + box.extents.y;
}

// The move along the face's axis that makes the box touch the block.
float DistanceToContact(const CollisionBox& origin, const CollisionBox& block, Face face)
{
    const int axis = face.axis;
    // A box centred at y = 2 and a block at y = 1.1, both with half height 0.5, give -0.9 + 1 =
    // 0.1 for the lower face: up by 0.1.
    return static_cast<float>(block.center[axis] - origin.center[axis] -
                              face.direction * (block.extents[axis] + origin.extents[axis]));
}

bool PushesFurther(float push, float current)
{
    // Against a current push of -0.1, -0.2 wins and -0.05 loses. A push of the opposite sign
    // replaces the current one whatever its size, and a zero push changes nothing.
    return (push < 0 && push < current) || (push > 0 && push > current);
}

void PushBackFromSolid(BoundsCorrection& result, const CollisionBox& origin, const SurroundingBlock& block, Face face)
{
    result.collided = CollisionType::True;
    result.collisionDirection |= face.bit;

    const float push = DistanceToContact(origin, block.boundBox, face);
    if (PushesFurther(push, result.correction[face.axis]))
        result.correction[face.axis] = push;

    // The maximum starts at 0, so a block whose centre is at or below that height is not recorded
    // here. Of two blocks equally high, the first one met stays.
    if (block.boundBox.center.y > result.collisionMaximumHeight) {
        result.collisionMaximumHeight = block.boundBox.center.y;
        result.maximumHeightCollider = block.position;
    }
}

// A box that has sunk more than halfway through a platform is let out below it.
void PushBackFromPlatform(BoundsCorrection& result, const CollisionBox& origin, const SurroundingBlock& block,
                          Face face)
{
    result.collided = CollisionType::Platform;
    result.collisionDirectionPlatform |= face.bit;

    // A push of 0.4 lifts the box onto the platform; one of 0.7 is stored as -0.3 and lets it out
    // below.
    const float push = DistanceToContact(origin, block.boundBox, face);
    if (PushesFurther(push, result.correctionPlatform[face.axis]))
        result.correctionPlatform[face.axis] = push >= 0.5f ? push - 1 : push;
}

} // namespace

BoundsCorrection operator+(const BoundsCorrection& a, const BoundsCorrection& b)
{
    // Besides the solid push and the kind of hit, every field of the sum keeps its default,
    // corrected positions and direction bits included.
    BoundsCorrection sum;
    sum.correction = a.correction + b.correction;
    if (a.IsCollided() || b.IsCollided())
        sum.collided = CollisionType::True;
    else if (a.IsCollidedPlatform() || b.IsCollidedPlatform())
        sum.collided = CollisionType::Platform;
    return sum;
}

namespace {

// One block against the slab over one face.
inline void Meet(BoundsCorrection& result, const CollisionBox& origin, const CollisionBox& slab,
                 const SurroundingBlock& block, Face face, BoundsRestrictions restrictions)
{
    const bool isPlatform = restrictions.isCheckPlatform && EnumHelper::IsPlatform(block.tileData.tileId);
    const bool isDry = restrictions.isCheckWater && !block.tileData.ContainsWater();
    if (!(block.isMovementCollider || isPlatform || isDry) || !Overlaps(slab, block))
        return;

    // The order matters, as each branch overwrites the kind of hit: a block that is both solid and
    // a platform ends as Platform, unless it also counts as dry.
    if (block.isMovementCollider) {
        result.collisionPosition = block.position;
        PushBackFromSolid(result, origin, block, face);
    }
    if (isPlatform) {
        result.collisionPosition = block.position;
        PushBackFromPlatform(result, origin, block, face);
    }
    // A dry cell pushes like a solid one but leaves collisionPosition as it was.
    if (isDry)
        PushBackFromSolid(result, origin, block, face);
}

} // namespace

BoundsCorrection BoundsChecker::GetCorrection(std::initializer_list<BoundsCheckerSide> sides,
                                              const CollisionBox& origin, Blocks targets,
                                              BoundsRestrictions restrictions) const
{
    BoundsCorrection result;
    for (const BoundsCheckerSide side : sides) {
        const Face face = FaceOf(side);
        // Each slab is cut from the box as it was passed in, so the push found for one side does
        // not shift the test of the next.
        const CollisionBox slab = SlabOf(origin, face, _collisionDistance);
        for (const SurroundingBlock& block : targets)
            Meet(result, origin, slab, block, face, restrictions);
    }
    return result;
}

std::pair<BoundsCorrection, BoundsCorrection>
BoundsChecker::GetVerticalCorrections(const CollisionBox& origin, Blocks targets, bool checkPlatform) const
{
    constexpr Face Top = FaceOf(BoundsCheckerSide::Up);
    constexpr Face Bottom = FaceOf(BoundsCheckerSide::Down);
    const CollisionBox topSlab = SlabOf(origin, Top, _collisionDistance);
    const CollisionBox bottomSlab = SlabOf(origin, Bottom, _collisionDistance);

    // Two separate results keep a ceiling hit from marking the feet as collided, and the other way
    // round.
    std::pair<BoundsCorrection, BoundsCorrection> result;
    for (const SurroundingBlock& block : targets) {
        Meet(result.first, origin, topSlab, block, Top, {});
        Meet(result.second, origin, bottomSlab, block, Bottom, {.isCheckPlatform = checkPlatform});
    }
    return result;
}

BoundsCorrection BoundsChecker::GetFastCheck(const CollisionBox& origin, Blocks targets)
{
    BoundsCorrection result;
    // These hold the centre of the box, not its lower-left corner.
    result.correctedPosition = result.correctedPositionPlatform = Vector2(origin.center);

    // A box 1 wide is tested as 0.9 wide, which leaves 0.05 free on each side, so mere contact
    // with a floor or wall is no hit.
    const CollisionBox shrunken(origin.center, origin.extents * 0.9);
    for (const SurroundingBlock& block : targets) {
        if (block.isMovementCollider && Intersects(shrunken, block.boundBox)) {
            result.collided = CollisionType::True;
            // The search ends at the first hit in list order, so this need not be the highest
            // block.
            result.collisionMaximumHeight = block.boundBox.center.y;
            result.maximumHeightCollider = block.position;
            break;
        }
    }
    return result;
}

std::vector<SurroundingBlock> BoundsChecker::GetContactBlocks(const CollisionBox& origin, Blocks targets) const
{
    using enum BoundsCheckerSide;

    std::vector<SurroundingBlock> contacts;
    for (const BoundsCheckerSide side : {Left, Right, Up, Down}) {
        const CollisionBox slab = SlabOf(origin, FaceOf(side), _collisionDistance);
        // No filter for solid blocks here: whatever is in the list and touches the slab is
        // returned, edges included.
        std::ranges::copy_if(targets, std::back_inserter(contacts),
                             [&](const SurroundingBlock& block) { return Intersects(slab, block.boundBox); });
    }
    return contacts;
}

bool BoundsChecker::IsThereAnyCollisions(const CollisionBox& origin, Blocks targets)
{
    // The box is taken at full size and touching counts, so this is stricter than GetFastCheck. An
    // empty list gives false.
    return std::ranges::any_of(targets, [&](const SurroundingBlock& block) {
        return block.isMovementCollider && Intersects(origin, block.boundBox);
    });
}

} // namespace Quorvale
