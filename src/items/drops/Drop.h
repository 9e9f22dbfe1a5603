#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Handle.h"
#include "engine/scene/Routine.h"
#include "entities/Entity.h"

#include <memory>
#include <optional>
#include <span>

namespace Quorvale {

class ILivingCreature;
class ItemController;
struct BlockChange;

// MoveToDrop is a straight move that ends like a fall, but lands without a sound.
enum class ItemGOState { Idle, Disposed, MoveToPosition, MoveToPlayer, MoveToDrop };

// A stack of items lying in the world. It may burst out of its first cell, then falls, rests, and flies to a player who
// has room for all of it. DropManager makes every drop and acts on its MovementFinished.
class Drop final : public Entity {
public:
    Drop();
    ~Drop() override;

    // Prepares a pooled drop; DropItem then puts it into play.
    void Spawn(ItemPtr item, Vector2 dropPos, bool playSound);
    void DropItem(bool randomPos);
    void Dispose() override;
    void OnGetFromPool() override;

    // Null once disposed.
    const ItemPtr& GetItem() const { return _item; }
    ItemGOState State() const { return _state; }
    bool PlayDropSound() const { return _playDropSound; }
    bool IsLavaProof() const;
    bool CanBeTakenBy(const ILivingCreature& player) const;

    // Sets off towards a player who is near and has room; false when there is none, or it is on its way already.
    bool TryFlyToPlayer();
    // Falls to the ground below, or comes to rest where it is.
    void TryToFall();
    // A straight move to a point, in that state; a speed of 0 or less keeps the last one.
    void MoveTo(Vector2 target, ItemGOState state, float speed);

    // With the state that the movement had.
    Engine::Event<Drop&, ItemGOState> MovementFinished;

private:
    using Entity::Spawn;
    void CreateController(IMainInstance& mainInstance) override;
    void OnTicked(std::int64_t tick) override;
    void UpdateStaticLight(Vector4 light) override;
    void AddToChunk() override;
    void RemoveFromChunk() override;

    ILivingCreature* CheckPickUp() const;
    std::optional<Vector2> CheckBlockUnder() const;
    float HeightAboveGround() const;
    void FallTo(Vector2 position);
    void StartMove(ItemGOState state, Engine::Routine move);
    Engine::Routine Move(Vector2 target, Engine::Handle<ILivingCreature> followed, float sqrArrivalDistance);
    bool IsBlocked() const;
    void FinishMove();
    void OnBurstFinished(bool inLava);
    void OnTileChanged(std::span<const BlockChange> changes);

    ItemPtr _item;
    ItemGOState _state = ItemGOState::Idle;
    bool _playDropSound = false;
    float _moveSpeed = 12; // tiles a second; stays at the flight's speed after the first flight
    Engine::Tracked _move; // owns the current fall or flight
    std::unique_ptr<ItemController> _controller;
};

} // namespace Quorvale
