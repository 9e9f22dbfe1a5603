#pragma once

namespace Quorvale {

// How one entity moves. Distances are in tiles, speeds in tiles per second.
struct MovementBaseData {
    bool isAbleToMove = false;
    bool isFlying = false;
    bool isSwimming = false; // a fish: moves freely in water only
    bool canAutoJump = false;
    bool canJumpFromLiquid = false;
    float collisionDistance = 0;
    float jumpHeight = 0;
    float horizontalFlySpeed = 0;
    float verticalFlySpeed = 0;
    float walkSpeed = 0;
    float sinkingWaterSpeed = 0;
    float sinkingLavaSpeed = 0;
    float safeFallingDistance = 0;
    float knockbackResistance = 0; // share of a blow's force that is ignored
    bool lavaImmunity = false;
    bool ignoreCollision = false; // a flier that passes through tiles
    bool canMoveOnRope = false;
};

} // namespace Quorvale
