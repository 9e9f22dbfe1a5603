#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemId.h"
#include "entities/LivingCreatureController.h"
#include "player/DigAids.h"
#include "player/DigHelper.h"

#include <limits>

namespace Quorvale {

class Boomerang;
class IInput;
class IPlayerClient;
class IWorld;
class PlayerGO;

// Turns the input into all that the player does by hand. What a touch does depends on the item held.
class PlayerController final : public LivingCreatureController {
public:
    // The depths that the cells beside a scooped one give to fill the bucket.
    struct ScoopShares {
        int right = 0;
        int left = 0;

        bool operator==(const ScoopShares&) const = default;
    };

    PlayerController(IPlayerClient& player, IMainInstance& mainInstance);

    // Once the player has its belongings. Without an input it acts only when called.
    void Init(IInput* input);
    // These two switch the input as well.
    void Enable() override;
    void Disable() override;

    void TakeItemInHand(const Item* item);
    void Death(Vector2 hitDirection) override;
    void Resurect() override;
    // The player is about to be taken elsewhere.
    void Teleport();
    // Forgets a jump, a fall and the rope.
    void StopMoving();
    // Whether a held torch burns.
    void UpdateItemState(bool showParticles);

    // The last horizontal input.
    float FaceDirection() const { return _faceDirection; }
    // The cell that a held touch works last, and for how long it has worked it: none once the touch is let go.
    Vector2i WorkedCell() const { return _lastPos; }
    float WorkedSeconds() const { return _holdTime; }
    // Seconds until the held item may be used again: 0 when it is ready.
    float SecondsToNextUse() const;
    // Null while no view is loaded.
    PlayerGO* GetPlayerGO() const;

    // --- Input. Points are in the world.

    // One step of the player's physics: call it once a frame.
    void OnMoved(Vector2 input);
    void OnClicked(Vector2 worldPos);
    void OnHold(Vector2 worldPos);
    void OnRelease();
    void DigJoystick(Vector2 direction);

    // --- Reach and timing

    // A held bucket reaches any cell of the world.
    bool InRange(Vector2i cell, float radius) const;
    // Whether the held item is ready again. Asking uses it.
    bool CanUse();
    // False only for a weapon without ammunition.
    bool CanAttack() const;

    // --- Blocks and liquids. Each answers whether a cell changed; holdTime, in seconds, is used up by the deed.

    // One frame of work on a cell.
    void ProcessBuildAction(Vector2i cell, bool enableAction, bool updateCursor);
    bool Build(Vector2i cell, MoveDirection buildDirection, bool updateRender);
    bool Destroy(Vector2i cell, float& holdTime, bool updateRender);
    bool Scoop(Vector2i cell, float& holdTime, bool updateRender);
    // Nothing when the cell and its two neighbours do not make more than half a bucket.
    std::optional<ScoopShares> GetScoopShares(Vector2i cell) const;
    // The seconds that digging the cell takes.
    static float MiningSpeed(const TileData& tile, const Item& item);
    // What the item becomes when it is placed.
    static ItemId UpdateItemId(ItemId itemId);

    // --- Weapons

    // Starts a stab, a thrust or a swing, unless one is under way.
    void ProcessAttack(Vector2 direction, Vector2 worldPoint);
    bool Shoot(Vector2 direction);
    bool ThrowProjectile(Vector2 direction);
    // The stack that the held weapon would shoot from, or null.
    ItemPtr HasAmmo() const;

    Engine::Event<ItemId> TileBuilded; // once a cell; Air for a wall or a liquid
    Engine::Event<ItemId> TileDestroyed;
    Engine::Event<ILivingCreature&> NpcTapped;

private:
    enum class State { Idle, Build, Dig, Destroy, Shoot, Throw, Scoop, Attack };
    using Targets = std::vector<Engine::Handle<ILivingCreature>>;

    void OnGOLoaded() override;
    void OnGroundStateChanged(bool isGrounded) override;
    void OnFallingStateChanged(bool isFalling, float fallingDistance) override;

    void ChooseState(const Item* item);
    float JumpOnce(float vertical);
    void AnimateMove(PlayerGO& view, Vector2 input, const MovementUpdateData& data, bool wasOnRope);
    void Aim(Vector2 direction, bool animate);
    bool CheckNPC(Vector2i cell);
    bool UseTile(Vector2i cell);
    void DigAlong(Vector2 direction);
    void UpdateCursor(Vector2i cell, const TileData& tile);

    void PlayDigSound(Vector2i cell, const TileData& tile, bool enableAction);
    bool HasWorkAt(const TileData& tile) const;
    void BuildOnce(Vector2i cell);
    bool Reshape(Vector2i cell, const TileData& tile);
    void UseUp(const ItemPtr& item);

    Targets NearbyTargets() const;
    Engine::Routine TouchAttackCor(float directionX);
    Engine::Routine SpearAttackCor(float angle, float speed);
    Engine::Routine SwingAttackCor(float directionX, float seconds);
    void CheckHit(float angle, float distance, Vector2 offset, const Targets& targets);
    void CutPlant(const SurroundingBlock& plant);
    void Launch(Vector2 direction, const Item* weapon, const Item& ammo);
    void DisposeBoomerang();

    bool IsDigging() const { return _state == State::Dig || _state == State::Destroy; }
    bool WorksOnCells() const { return _state == State::Build || IsDigging(); }
    Vector2 Center() const;
    Vector2 HandPosition() const;
    IWorld& World() const;

    IPlayerClient& _player;
    IInput* _input = nullptr;
    DigAids _aids;
    DigHelper _digHelper;

    State _state = State::Idle;
    ChunkletLayer _chunkletLayer = ChunkletLayer::Main; // the layer that the held item works on
    float _faceDirection = 0;
    float _lastY = 0;

    Vector2i _lastPos;
    float _holdTime = 0;           // seconds that _lastPos has been worked
    bool _inBuildingState = false; // something was placed during this touch
    double _lastUseTime = 0;
    double _lastTimeBrickStyleChanged = -std::numeric_limits<double>::infinity();

    Engine::RoutineHandle _meleeTask;
    Targets _attackedCreatures;                    // one attack strikes a creature once
    std::shared_ptr<Boomerang> _boomerangInFlight; // the last one thrown
};

} // namespace Quorvale
