#pragma once

#include "core/Vector2i.h"
#include "engine/base/Event.h"
#include "entities/MovementBaseData.h"
#include "entities/MovementUpdateData.h"
#include "entities/movement/BoundsCorrection.h"

#include <optional>

namespace Quorvale {

class BoundsController;
class IEntity;
class ILivingCreature;
class IMainInstance;
class SurroundingController;

// How a body that is pushed from outside meets the world.
struct PushOptions {
    bool isFlying = false; // no gravity
    bool autojump = false;
    bool isIgnoreCollision = false;
    bool isUmbrella = false;
};

// What owns a movement hears the outcome of each frame first, by a plain call, as every creature moves in every frame.
class IMovementOwner {
public:
    // Lava may dispose the entity inside this.
    virtual void OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell) = 0;

protected:
    ~IMovementOwner() = default;
};

// Moves one entity through the tiles: walking, jumping, swimming, flying and climbing. The outcome of a frame goes to
// the owner and then through PositionChanged. A move stops short, without either, when the entity is disposed on the
// way.
class MovementController final {
public:
    static constexpr float Gravity = 40; // tiles/s²

    MovementController(IMainInstance& mainInstance, IEntity& entity, IMovementOwner& owner,
                       SurroundingController& surroundings, BoundsController& bounds, const MovementBaseData& baseData);

    // Input is ignored while disabled; pushes are not.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsMoving() const { return _isMoving; }
    bool IsOnRope() const { return _rope.isOn; }

    // One frame of movement by input.
    void Move(MovementUpdateData data);
    // One frame of a body whose velocity (tiles/s) the caller keeps.
    void Move(Vector2 position, Vector2 velocity, PushOptions options);

    // Ends a fall and counts the entity as standing.
    void Reset();
    // Forgets all motion, for a pooled entity's next life.
    void Clear();

    Engine::Event<Vector2, bool, Vector2i> PositionChanged; // (position, collided, cell that was hit)
    Engine::Event<bool, float> FallingStateChanged;         // (falling, whole tiles fallen)
    Engine::Event<bool> GroundStateChanged;
    Engine::Event<Vector2> ActualPositionChanged; // every point on the way of a flight or a climb

private:
    struct Modifiers {
        bool isUmbrella = false;
        bool isDoubleJump = false;
        bool isJump = false;
    };

    // What the rules of gravity need besides a velocity.
    struct GravityStep {
        float timestep = 0;
        bool clamp = false; // at most half a tile
        Modifiers modifiers{};
    };

    struct Step {
        Vector2 position{0, 0};
        bool collided = false;
        Vector2i collisionCell{};
    };

    struct RopeState {
        bool isOn = false;
        Vector2i releaseDirections{}; // where the rope was found to end
        bool canRelease = false;      // the input was let go since then
        bool needToShift = false;
        bool faceToRight = false;
        bool collided = false;
        bool firstSnap = false;
    };

    void Finish(const Step& step);
    Step MoveInSubSteps(MovementUpdateData& data, int count, float frameTime);
    Step MoveNormalized(MovementUpdateData& data, float timestep, float verticalInput);
    Step Fly(const MovementUpdateData& data, float timestep);
    Step Swim(const MovementUpdateData& data, const GravityStep& gravity);
    Step Walk(MovementUpdateData& data, const GravityStep& gravity);
    Vector2 DesiredWalkVelocity(const MovementUpdateData& data, float jumpHeight) const;
    Vector2 ApplyGravity(Vector2 velocity, bool grounded, const GravityStep& gravity);
    void AccelerateInAir(Vector2 velocity, const GravityStep& gravity);
    Vector2 DoVerticalCorrection(Vector2 headPosition, Vector2 footPosition, Vector2& velocity);
    void UpdateGroundState(bool grounded, Vector2& velocity);
    void CheckFalling();
    void ForgetFall();

    Step Run(MovementUpdateData& data, Vector2 position, Vector2 displacement, bool autojump,
             const GravityStep& gravity);
    std::optional<float> AutoJumpTarget(Vector2 position, float direction, const BoundsCorrection& sideways) const;
    BoundsCorrection JumpOntoLedge(MovementUpdateData& data, Vector2 position, float height,
                                   const GravityStep& gravity);
    BoundsCorrection NormalizedMove(Vector2 desired, Vector2 start, bool checkWater, bool stopOnCollision);
    int CollisionStepCount(Vector2 move) const;
    void PassThrough(Vector2 position);
    Step FlyBy(Vector2 desired, Vector2 start, bool ignoreCollision);
    Step FlyWithoutCollision(Vector2 desired, Vector2 start);

    void GrabOrReleaseRope(float verticalInput);
    Vector2 GetDesiredRopeMove(const MovementUpdateData& data, float timestep);
    Step MoveOnRope(Vector2 start, Vector2 desired);
    void FindRopeEnds(Vector2 from, Vector2 step, bool& releaseX, bool& releaseY);
    void LeaveRopeEnds(Vector2 moved, bool releaseX, bool releaseY);
    void ShiftOnRope(BoundsCorrection& correction, bool shiftX, bool shiftY);
    void TurnOnRope(BoundsCorrection& correction);
    BoundsCorrection TestTurnOnRope(Vector2 position) const;
    bool IsFacingRight() const;
    void SetFacingRight(bool right);

    BoundsCorrection Correct(Vector2 from, Vector2 to, AABBCheckType checkType,
                             BoundsRestrictions restrictions = {}) const;
    void PlaceAt(Vector2 position);
    bool IsColliderAt(Vector2 position) const;
    float MoveSpeedBonus() const;
    float JumpHeight() const;
    static float JumpSpeed(float height, float gravity = Gravity);
    static Step StepOf(const BoundsCorrection& correction);

    IMainInstance& _mainInstance;
    IEntity& _entity;
    IMovementOwner& _owner;
    ILivingCreature* _livingCreature; // null for drops and projectiles
    SurroundingController& _surroundings;
    BoundsController& _bounds;
    const MovementBaseData _baseData; // speeds come from here; the mode is read from the entity at every step

    bool _enabled = false;
    bool _isGrounded = false;
    bool _isMoving = false;
    bool _isCollided = false;
    float _ySpeed = 0;
    int _jumpCount = 0;
    bool _isFalling = false;
    float _fallingDistance = 0;
    std::optional<int> _startFallRow;
    RopeState _rope;
};

} // namespace Quorvale
