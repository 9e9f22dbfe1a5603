/*
 * Turns a planned move of an entity's lower-left corner into a corrected one. It builds the box at
 * the target, picks the list of nearby blocks, has BoundsChecker test the faces that the kind of
 * check calls for, and adds the resulting push to the target. The blocks come from the
 * SurroundingController, which must therefore have been updated for the place being tested.
 */
#include "entities/movement/BoundsController.h"

#include "engine/math/Math.h"
#include "entities/movement/SurroundingController.h"

#include <glm/common.hpp>

namespace Quorvale {

namespace {

// A push-back may undo the move, but neither throw the box behind its start nor carry it onwards.
void ClampToMove(BoundsCorrection& result, BaseBoundsData move)
{
    // For a move from x = 1 to 1.3 this is -0.3, so a push of -0.5 becomes -0.3 and one of 0.2
    // becomes 0.
    const Vector2 back = move.position - move.targetPosition;
    result.correction = glm::clamp(result.correction, glm::min(back, 0.0f), glm::max(back, 0.0f));
}

} // namespace

BoundsController::BoundsController(const SurroundingController& surroundings, float collisionDistance,
                                   const Bounds& entityBox)
    : _surroundings(surroundings),
      _boundsChecker(collisionDistance),
      _collisionDistance(collisionDistance),
      _size(entityBox.size)
{
}

BoundsCorrection BoundsController::GetBoundsCorrection(BaseBoundsData move, AABBCheckType checkType, float rotation,
                                                       BoundsRestrictions restrictions) const
{
    using enum BoundsCheckerSide;

    const Vector2 target = move.targetPosition;
    const CollisionBox box = BoxAt(target, rotation);
    // A test for water reads every cell; the others only those that can stop the box.
    const auto blocks =
        restrictions.isCheckWater ? _surroundings.CollisionBlocks() : _surroundings.SolidCollisionBlocks();
    const BoundsCheckerSide ahead = target.x > move.position.x ? Right : Left;

    BoundsCorrection result;
    switch (checkType) {
    case AABBCheckType::TopOnly: result = _boundsChecker.GetCorrection({Up}, box, blocks, restrictions); break;
    case AABBCheckType::BottomOnly:
    case AABBCheckType::BottomOnlyGroundState:
        result = _boundsChecker.GetCorrection({Down}, box, blocks, restrictions);
        // Filled in here and not after the switch, as the other kinds of check leave it at zero.
        result.correctedPositionPlatform = target + result.correctionPlatform;
        break;
    case AABBCheckType::SidesOnly:
    case AABBCheckType::SidesOnlySneaking:
        // Without a sideways move there is no face ahead, and the result stays empty.
        if (target.x != move.position.x)
            result = _boundsChecker.GetCorrection({ahead}, box, blocks, restrictions);
        ClampToMove(result, move);
        break;
    case AABBCheckType::AllSides:
        // A level move tests the lower face. The clamp then reduces its vertical push to zero, yet
        // the hit is still reported.
        result =
            _boundsChecker.GetCorrection({target.y > move.position.y ? Up : Down, ahead}, box, blocks, restrictions);
        ClampToMove(result, move);
        break;
    // Returns at once, because the assignment after the switch would overwrite the position that
    // the fast check has filled in.
    case AABBCheckType::FastCheckAllSides: return BoundsChecker::GetFastCheck(box, blocks);
    }
    result.correctedPosition = target + result.correction;
    return result;
}

std::pair<BoundsCorrection, BoundsCorrection> BoundsController::GetVerticalCorrections(Vector2 position, float rotation,
                                                                                       bool checkPlatform) const
{
    auto result = _boundsChecker.GetVerticalCorrections(BoxAt(position, rotation), _surroundings.SolidCollisionBlocks(),
                                                        checkPlatform);
    auto& [head, feet] = result;
    head.correctedPosition = position + head.correction;
    // The head's platform position stays at zero; its test ignores platforms, so it cannot report
    // one.
    feet.correctedPositionPlatform = position + feet.correctionPlatform;
    feet.correctedPosition = position + feet.correction;
    return result;
}

std::vector<SurroundingBlock> BoundsController::GetContactBlocks(Vector2 position, float rotation) const
{
    return _boundsChecker.GetContactBlocks(BoxAt(position, rotation), _surroundings.CollisionBlocks());
}

CollisionBox BoundsController::BoxAt(Vector2 position, float rotation) const
{
    // Rotation turns the shift alone. The box itself keeps its size and stays aligned to the axes.
    const Vector2 toCenter = _shift ? Math::Rotated(*_shift, rotation) : _size / 2.0f;
    // The box grows by half the collision distance on each side. Converting before adding keeps
    // the sum in double precision.
    return {glm::dvec2(position) + glm::dvec2(toCenter), (glm::dvec2(_size) + double{_collisionDistance}) / 2.0};
}

} // namespace Quorvale
