#pragma once

#include "core/Vector2i.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Quorvale {

enum class CollisionType { False, True, Platform };

enum class AABBCheckType {
    TopOnly,
    BottomOnly,
    BottomOnlyGroundState,
    SidesOnly,
    SidesOnlySneaking,
    FastCheckAllSides,
    AllSides
};

enum class BoundsCheckerSide { Up, Down, Left, Right };

// A planned move of the box's lower-left corner.
struct BaseBoundsData {
    Vector2 position{0, 0};
    Vector2 targetPosition{0, 0};
};

struct BoundsRestrictions {
    bool isCheckWater = false;    // every cell without water stops the box
    bool isCheckPlatform = false; // platforms stop the box from above
};

// How far a box must be pushed back to be clear of the tiles.
struct BoundsCorrection {
    enum Side : std::uint8_t { Right = 1, Up = 2, Left = 4, Down = 8 };

    Vector2 correction{0, 0};
    Vector2 correctionPlatform{0, 0};
    Vector2 correctedPosition{0, 0};
    Vector2 correctedPositionPlatform{0, 0}; // filled by the bottom checks only
    CollisionType collided = CollisionType::False;
    float collisionMaximumHeight = 0; // centre of the highest solid block that was hit
    Vector2i maximumHeightCollider{};
    std::uint8_t collisionDirection = 0; // Side bits
    std::uint8_t collisionDirectionPlatform = 0;
    Vector2i collisionPosition{};

    bool IsCollided() const { return collided == CollisionType::True; }
    bool IsCollidedPlatform() const { return collided != CollisionType::False; }
};

// Sums the solid push-backs; a solid hit outranks a platform.
BoundsCorrection operator+(const BoundsCorrection& a, const BoundsCorrection& b);

} // namespace Quorvale
