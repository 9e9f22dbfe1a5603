#pragma once

#include "entities/movement/BoundsChecker.h"

#include <optional>

namespace Quorvale {

class SurroundingController;

// Corrects planned moves of one entity's box against its surroundings.
class BoundsController final {
public:
    BoundsController(const SurroundingController& surroundings, float collisionDistance, const Bounds& entityBox);

    float CollisionDistance() const { return _collisionDistance; }

    // From now on the box is centred on the position plus this shift, turned with the entity.
    void ShiftBoundBox(Vector2 shift) { _shift = shift; }

    // Sideways checks never push the box back beyond its start.
    BoundsCorrection GetBoundsCorrection(BaseBoundsData move, AABBCheckType checkType, float rotation,
                                         BoundsRestrictions restrictions = {}) const;
    // What TopOnly and BottomOnlyGroundState answer for a box that stays at this position, in one pass.
    std::pair<BoundsCorrection, BoundsCorrection> GetVerticalCorrections(Vector2 position, float rotation,
                                                                         bool checkPlatform) const;
    std::vector<SurroundingBlock> GetContactBlocks(Vector2 position, float rotation) const;

private:
    CollisionBox BoxAt(Vector2 position, float rotation) const;

    const SurroundingController& _surroundings;
    BoundsChecker _boundsChecker;
    float _collisionDistance;
    Vector2 _size;
    std::optional<Vector2> _shift;
};

} // namespace Quorvale
