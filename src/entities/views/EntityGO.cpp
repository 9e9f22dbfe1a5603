/*
 * Makes and recycles the views of entities, and glides each one after its entity. A view comes
 * from the pool by its kind, follows the positions it is given by easing or by a jump, and is put
 * back on disposal, with its place and rotation reset. The velocity kept between two calls is what
 * makes the easing continuous.
 */
#include "entities/views/EntityGO.h"

#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "entities/EntityFactory.h"

namespace Quorvale {

namespace {

constexpr float SmoothTime = 0.05f;
constexpr float SqrJumpDistance = 1000;

} // namespace

EntityGO* EntityGO::CreatePooled(EntityId entityId)
{
    if (!EntityFactory::HasView(entityId))
        return nullptr;
    return &EntityFactory::AddView(Engine::GameObject::Create(std::string(EnumName(entityId)) + "(Clone)"), entityId);
}

EntityGO* EntityGO::FromPool(IMainInstance& mainInstance, EntityId entityId)
{
    return mainInstance.GetPoolManager().Get<EntityGO>(entityId);
}

Engine::GameObject& EntityGO::ModelPosition() const
{
    return _model ? *_model : GetGameObject();
}

void EntityGO::UpdatePosition(Vector2 position, float)
{
    Vector2 current = GetGameObject().Position();
    if (current == position)
        return;
    // The limit is a squared length: a gap of 30 gives 900 and glides, one of 32 gives 1024 and
    // jumps.
    if (Math::SqrMagnitude(position - current) > SqrJumpDistance) {
        JumpTo(position);
        return;
    }

    for (const int axis : {0, 1})
        current[axis] =
            Math::SmoothDamp(current[axis], position[axis], _velocity[axis], SmoothTime, Engine::Time::Delta());
    GetGameObject().SetPosition(current);
}

void EntityGO::JumpTo(Vector2 position)
{
    // Speed left over from an earlier glide would otherwise carry into the first eased step from
    // the new place.
    _velocity = Vector2(0);
    GetGameObject().SetPosition(position);
}

void EntityGO::Dispose()
{
    Main::Instance().GetPoolManager().Put(*this);
}

void EntityGO::OnPutToPool()
{
    Engine::GameObject& object = GetGameObject();
    object.SetLocalPosition({-32, -32});
    object.SetLocalRotation(0);
}

} // namespace Quorvale
