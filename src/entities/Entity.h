#pragma once

#include "catalogue/cells/MoveDirection.h"
#include "catalogue/cells/WorldLayer.h"
#include "core/IPoolable.h"
#include "entities/IEntity.h"
#include "world/MiniMapPointType.h"

#include <cstdint>
#include <memory>

namespace Quorvale {

// The model of an entity: its kind, its place and its light. Movement and the view belong to its controller.
class Entity : public virtual IEntity, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{};
    static std::shared_ptr<Entity> CreatePooled(EntityId entityId);
    // An entity of the kind's class, bound to the kind but not yet in play. The pool keeps owning it.
    static Entity& FromPool(IMainInstance& mainInstance, EntityId entityId);

    void Create(IMainInstance& mainInstance, EntityId entityId) override;
    // Does not return the object to its pool: a subclass ends its own Dispose with ReturnToPool.
    void Dispose() override;
    bool Disposed() const final { return _disposed; }

    EntityId GetEntityId() const final;
    EntityBehavior Behavior() const final;
    const EntitySettings& Settings() const final { return *_settings; }
    const MovementBaseData& GetMovementBaseData() const final { return _movementBaseData; }
    IMainInstance& GetMainInstance() const { return *_mainInstance; }

    Vector2 TrPosition() const final { return _trPosition; }
    void SetTrPosition(Vector2 position) final { _trPosition = position; }
    float TrRotation() const final { return _trRotation; }
    void SetTrRotation(float degrees) final { _trRotation = degrees; }
    Bounds GetBounds() const override;
    Vector2i BoundsSizeInt() const final { return _boundsSizeInt; }

    Vector2i CurrentPosWorld() const final { return _currentWorldPos; }
    Vector2i CurrentPosChunklet() const final { return _currentPosChunklet; }
    Vector1i CurrentPosChunk() const final { return _currentPosChunk; }
    WorldLayer CurrentWorldLayer() const { return _worldLayer; }
    IChunk* OccupiedChunk() const final { return _occupiedChunk.Get(); }
    void SetOccupiedChunk(IChunk* chunk);
    void ForceUpdateCurrentPosition() override;
    // Derives cell, chunk and chunklet from TrPosition and announces what has changed.
    void UpdateCurrentPosition();

    virtual MiniMapPointType GetMiniMapPointType() const { return MiniMapPointType::None; }
    float LightIntensity() override { return 0; }
    float LightRadius() const override { return 0; }

    void OnGetFromPool() override { _disposed = false; }
    void OnPutToPool() override;

    Engine::Event<WorldLayer, WorldLayer> WorldLayerChanged; // (old, new)

protected:
    // The controller copies the movement data when it is made, so set those first.
    virtual void CreateController(IMainInstance&) {}
    void SetMovementBaseData(const MovementBaseData& data) { _movementBaseData = data; }

    // Puts the entity into play at TrPosition. A listener may dispose it before this returns.
    virtual void Spawn();
    void ReturnToPool();

    virtual void OnUpdated() { UpdateCurrentPosition(); }
    virtual void OnTicked(std::int64_t) { UpdateLight(); }
    void UpdateLight();
    // (sky, block, 1, 0), each 0..1
    virtual void UpdateStaticLight(Vector4) {}

    // Enter and leave the lists of OccupiedChunk, which may be null.
    virtual void AddToChunk() {}
    virtual void RemoveFromChunk() {}
    virtual void MoveChunk(MoveDirection) {}
    virtual void RecalcBiome(Vector2i /*previousChunklet*/) {}
    void UpdatePositionOnMiniMap(Vector2i cell, bool draw);

private:
    static constexpr int Nowhere = -32;

    void SetCurrentPosChunk(Vector1i chunk);
    void SetCurrentPosWorld(Vector2i cell);
    void SetCurrentPosChunklet(Vector2i chunklet);

    IMainInstance* _mainInstance = nullptr;
    const EntitySettings* _settings = nullptr;
    MovementBaseData _movementBaseData;
    Vector2i _boundsSizeInt{};

    Vector2 _trPosition{0, 0};
    float _trRotation = 0;
    Vector1i _currentPosChunk{Nowhere};
    Vector2i _currentWorldPos{Nowhere, Nowhere};
    Vector2i _currentPosChunklet{Nowhere, Nowhere};
    WorldLayer _worldLayer = WorldLayer::Undefined;
    Engine::Handle<IChunk> _occupiedChunk;

    bool _disposed = false;
    Engine::Connections _inPlay;
};

} // namespace Quorvale
