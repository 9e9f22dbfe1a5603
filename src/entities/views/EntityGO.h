#pragma once

#include "catalogue/ids/EntityId.h"
#include "core/IPoolable.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

class IMainInstance;

// The pooled picture of an entity. Its origin is the lower-left corner of the entity's box, which it follows smoothly.
class EntityGO : public Engine::Behaviour, public IPoolable {
public:
    explicit EntityGO(EntityId entityId) : _entityId(entityId) {}

    static constexpr PoolPolicy Pooling{};
    static EntityGO* CreatePooled(EntityId entityId);
    // Null for a kind that has no view.
    static EntityGO* FromPool(IMainInstance& mainInstance, EntityId entityId);

    EntityId GetEntityId() const { return _entityId; }
    // The animated model inside the view, or else the view itself.
    Engine::GameObject& ModelPosition() const;

    // Called once a frame. The rotation is in degrees.
    virtual void UpdatePosition(Vector2 position, float rotation);
    // Goes there without gliding.
    void JumpTo(Vector2 position);
    // (sky, block, 1, 0), each 0..1
    virtual void SetBlockLight(Vector4) {}

    // Back to the pool.
    void Dispose() override;
    void OnPutToPool() override;

protected:
    void SetModel(Engine::GameObject& model) { _model = &model; }

private:
    EntityId _entityId;
    Engine::GameObject* _model = nullptr;
    Vector2 _velocity{0, 0};
};

} // namespace Quorvale
