#pragma once

#include "catalogue/ids/EntityId.h"
#include "core/Vector1i.h"
#include "core/Vector2i.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/math/Bounds.h"
#include "entities/EntityBehavior.h"
#include "entities/MovementBaseData.h"

namespace Quorvale {

class IChunk;
class IMainInstance;
struct EntitySettings;

// Anything in the world besides tiles: creatures, the player, drops and projectiles. Entities are pooled and live on
// the main thread; keep one across frames by Engine::Handle, which goes stale when the entity is disposed.
class IEntity : public Engine::Tracked {
public:
    virtual ~IEntity() = default;

    // Binds a new object to its kind; once per object.
    virtual void Create(IMainInstance& mainInstance, EntityId entityId) = 0;
    // Takes the entity out of play. Doing so twice is harmless.
    virtual void Dispose() = 0;
    virtual bool Disposed() const = 0;

    virtual EntityId GetEntityId() const = 0;
    virtual EntityBehavior Behavior() const = 0;
    virtual const EntitySettings& Settings() const = 0;
    virtual const MovementBaseData& GetMovementBaseData() const = 0;

    // The lower-left corner of the box, in tiles.
    virtual Vector2 TrPosition() const = 0;
    virtual void SetTrPosition(Vector2 position) = 0;
    // Degrees, anticlockwise.
    virtual float TrRotation() const = 0;
    virtual void SetTrRotation(float degrees) = 0;
    virtual Bounds GetBounds() const = 0;
    virtual Vector2i BoundsSizeInt() const = 0;

    // These follow TrPosition once a frame.
    virtual Vector2i CurrentPosWorld() const = 0;
    virtual Vector2i CurrentPosChunklet() const = 0;
    virtual Vector1i CurrentPosChunk() const = 0;
    // Null while the entity's column is not loaded.
    virtual IChunk* OccupiedChunk() const = 0;
    // Derives the three positions now and raises their events, changed or not.
    virtual void ForceUpdateCurrentPosition() = 0;

    virtual float LightIntensity() = 0;
    virtual float LightRadius() const = 0;

    // (entity, old, new)
    Engine::Event<IEntity&, Vector1i, Vector1i> ChunkPositionChanhged;
    Engine::Event<IEntity&, Vector2i, Vector2i> WorldPositionChanhged;
    Engine::Event<IEntity&, Vector2i, Vector2i> ChunkletPositionChanhged;
};

} // namespace Quorvale
