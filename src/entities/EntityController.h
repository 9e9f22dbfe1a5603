#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Tracked.h"
#include "entities/movement/BoundsController.h"
#include "entities/movement/MovementController.h"
#include "entities/movement/SurroundingController.h"

namespace Quorvale {

class EntityGO;

// Moves one entity through the tiles and keeps its view in step. Made once, by the entity, and kept through pooling.
class EntityControllerBase : private IMovementOwner {
public:
    static constexpr float COLLISION_DISTANCE = 0.1f;

    EntityControllerBase(IEntity& entity, IMainInstance& mainInstance);
    EntityControllerBase(const EntityControllerBase&) = delete;
    EntityControllerBase& operator=(const EntityControllerBase&) = delete;
    virtual ~EntityControllerBase();

    MovementController& GetMovementController() { return _movementController; }
    const MovementController& GetMovementController() const { return _movementController; }
    SurroundingController& GetSurroundingController() { return _surroundingController; }
    const SurroundingController& GetSurroundingController() const { return _surroundingController; }
    BoundsController& GetBoundsController() { return _boundsController; }
    IEntity& GetEntity() const { return _entity; }
    IMainInstance& GetMainInstance() const { return _mainInstance; }

    // The view arrives with a main-thread task, or never when the kind has none; OnGOLoaded follows.
    void LoadGO();
    // Enabling twice is harmless.
    virtual void Enable();
    virtual void Disable();
    bool IsEnabled() const { return _enabled; }
    // Gives the view back and forgets the surroundings and all motion.
    virtual void Dispose();
    // Has the processor fetch what a move reads, for a frame of a crowd in which it is out of the cache.
    void Prefetch() const;

    virtual void Move(const MovementUpdateData& data);
    void UpdateStaticLight(Vector4 light);

    Engine::Event<Vector2i> Collided; // the cell that the last move ran into

protected:
    EntityGO* LoadedView() const;

    // Not called for an entity that was disposed while it waited.
    virtual void OnGOLoaded() {}
    // Lava may dispose the entity inside this.
    void OnPositionChanged(Vector2 position, bool collided, Vector2i collisionCell) override;
    virtual void OnFallingStateChanged(bool /*isFalling*/, float /*fallingDistance*/) {}
    virtual void OnGroundStateChanged(bool /*isGrounded*/) {}

private:
    void TakeView();
    void ReleaseView();
    void UpdateView();

    IMainInstance& _mainInstance;
    IEntity& _entity;
    SurroundingController _surroundingController;
    BoundsController _boundsController;
    MovementController _movementController;
    Engine::Handle<EntityGO> _view;
    Engine::Tracked _viewRequest;
    Vector4 _light{1, 0, 1, 0}; // the latest, for a view that arrives between two ticks
    bool _enabled = false;
    Engine::Connections _movementEvents;
    Engine::Connections _worldEvents;
};

// T is the class of the kind's view.
template <class T>
class EntityController : public EntityControllerBase {
public:
    using EntityControllerBase::EntityControllerBase;

    // Null while no view is loaded.
    T* GetEntityGO() const { return static_cast<T*>(LoadedView()); }
};

} // namespace Quorvale
