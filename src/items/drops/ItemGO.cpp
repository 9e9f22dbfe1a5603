/*
 * Draws one sprite on a child object of the entity's view and hangs everything else from it.
 * Picture makes that child the first time a method asks for it, so no other method has to run
 * first to create it. A particle effect rides on the same child, and Dispose releases it and
 * clears the sink before handing over to the base class.
 */
#include "items/drops/ItemGO.h"

#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "entities/EntitySettings.h"
#include "rendering/particles/ParticlesGO.h"

namespace Quorvale {

// Made on first use, as a pool may build its views inactive.
Engine::SpriteRenderer& ItemGO::Picture()
{
    if (!_spriteRenderer) {
        _spriteRenderer =
            &Engine::GameObject::Create("Sprite", &GetGameObject()).AddComponent<Engine::SpriteRenderer>();
        _spriteRenderer->SetSharedMaterial(Engine::Material::Load("LitSprite"));
    }
    return *_spriteRenderer;
}

void ItemGO::Init(ItemId itemId)
{
    const ResourceManager& resources = Main::Instance().GetResourceManager();
    Picture().SetSprite(resources.GetDropSprite(itemId));
    Picture().GetGameObject().SetLocalPosition(resources.GetEntitySettings(GetEntityId()).size * 0.5f);
}

void ItemGO::AttachParticle(ParticleType type)
{
    // Releasing first means that a second call replaces the effect, and None just removes it.
    ReleaseParticle();
    if (type != ParticleType::None)
        _particle = ParticlesGO::FromPool(Main::Instance(), type);
    if (!_particle)
        return;
    _particle->GetGameObject().SetParent(&Picture().GetGameObject());
    _particle->GetGameObject().SetLocalPosition({0, 0});
}

void ItemGO::ReleaseParticle()
{
    if (_particle)
        _particle->Dispose();
    _particle.Reset();
}

void ItemGO::UpdatePosition(Vector2 position, float rotation)
{
    // Only the drawing is lowered: with a sink of 0.25, a position at y = 10 is shown at 9.75.
    EntityGO::UpdatePosition(position - Vector2(0, _sink), rotation);
    Picture().GetGameObject().SetLocalRotation(rotation);
}

void ItemGO::SetBlockLight(Vector4 light)
{
    Picture().OwnMaterial().SetVector("_BlockLight", light);
}

void ItemGO::Dispose()
{
    ReleaseParticle();
    _sink = 0;
    EntityGO::Dispose();
}

} // namespace Quorvale
