/*
 * Draws the two beams as line renderers on child objects. Awake creates them hidden, EnableRay
 * shows them at zero width, and SetRaySpeed then widens them step by step. The end point is only
 * stored when set; LateUpdate joins it to the eyes every frame, so the beams follow the moving
 * body.
 */
#include "creatures/bosses/DarkSpiritGO.h"

#include "engine/animation/Rig.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

namespace {

constexpr Color RayColor{0.72f, 0.25f, 1, 1};
constexpr float GlowWidth = 2; // the beam's picture is mostly halo

} // namespace

void DarkSpiritGO::Awake()
{
    LivingCreatureGO::Awake();
    const auto parts = GetRig().Parts();
    // With the last part at order 10, the first ray gets 12 and the second 11, so both lie over
    // that part.
    std::int64_t order = (parts.empty() ? 0 : parts.back()->SortingOrder()) + std::ssize(_rays);
    for (Engine::LineRenderer*& ray : _rays) {
        ray = &Engine::GameObject::Create("Ray", &GetGameObject()).AddComponent<Engine::LineRenderer>();
        ray->SetSprite(Engine::Sprite::Find("Particles/Beam"));
        ray->SetSharedMaterial(Engine::Material::Load("Unlit"));
        ray->SetColor(RayColor);
        if (!parts.empty())
            ray->SetSortingLayer(parts.back()->GetSortingLayer());
        ray->SetSortingOrder(order--);
    }
    DisableRay();
}

void DarkSpiritGO::EnableRay()
{
    for (Engine::LineRenderer* ray : _rays) {
        ray->SetWidth(0);
        ray->SetEnabled(true);
    }
}

void DarkSpiritGO::DisableRay()
{
    for (Engine::LineRenderer* ray : _rays)
        ray->SetEnabled(false);
}

void DarkSpiritGO::SetRaySpeed(float widening)
{
    for (Engine::LineRenderer* ray : _rays)
        ray->SetWidth(ray->Width() + widening * GlowWidth);
}

void DarkSpiritGO::LateUpdate()
{
    // The body goes first, so that the eyes are read after its own update.
    LivingCreatureGO::LateUpdate();
    const Engine::GameObject* secondEye = GetRig().Bone("SecondEye");
    _rays[0]->SetPoints(AttackPoint(), _rayEnd);
    // A rig without this bone sends both rays from the attack point.
    _rays[1]->SetPoints(secondEye ? secondEye->Position() : AttackPoint(), _rayEnd);
}

void DarkSpiritGO::OnDisable()
{
    LivingCreatureGO::OnDisable();
    // A view that is switched off in mid-attack must not show old rays when it comes back.
    DisableRay();
}

} // namespace Quorvale
