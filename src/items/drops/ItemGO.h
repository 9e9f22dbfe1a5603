#pragma once

#include "catalogue/ids/ItemId.h"
#include "catalogue/ids/ParticleType.h"
#include "engine/base/Handle.h"
#include "entities/views/EntityGO.h"

namespace Quorvale {

namespace Engine {
class SpriteRenderer;
}
class ParticlesGO;

// The picture of a dropped item or a projectile: one sprite that turns about the middle of the entity's box.
class ItemGO final : public EntityGO {
public:
    using EntityGO::EntityGO;

    // Shows the item's drop sprite.
    void Init(ItemId itemId);
    // A trail that stays with the sprite until the view is disposed. None attaches nothing.
    void AttachParticle(ParticleType type);
    // Draws the item this many tiles below its entity.
    void SetSink(float depth) { _sink = depth; }

    void UpdatePosition(Vector2 position, float rotation) override;
    void SetBlockLight(Vector4 light) override;
    void Dispose() override;

private:
    Engine::SpriteRenderer& Picture();
    void ReleaseParticle();

    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::Handle<ParticlesGO> _particle;
    float _sink = 0;
};

} // namespace Quorvale
