#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Handle.h"
#include "entities/Entity.h"

#include <functional>
#include <memory>

namespace Quorvale {

class ILivingCreature;
class ProjectileController;
struct ProjectileProperties;

// One piece of ammunition in flight. It hurts anyone in its way but its owner, and is listed in no chunk.
class BaseProjectile : public Entity {
public:
    // Called after each hit with its place and the creature, if one was hit and is still there.
    using HitAction = std::function<void(Vector2, ILivingCreature*)>;

    BaseProjectile();
    ~BaseProjectile() override;

    // Takes one from the pool and shoots it. It flies at three times `power` tiles a second; `angle` is in degrees.
    static BaseProjectile& Launch(IMainInstance& mainInstance, ILivingCreature& owner, ItemId ammo, Vector2 startPos,
                                  float power, float angle, HitAction onHitAction = {});

    void Dispose() override;
    Bounds GetBounds() const override;

    // Null once the owner has left the world.
    ILivingCreature* Owner() const { return _owner.Get(); }
    const ItemPtr& GetItem() const { return _item; }
    const ProjectileProperties& Ammo() const;
    // The ammunition's damage plus the owner's attack at the time of the shot.
    float Damage() const { return _damage; }

protected:
    using Entity::Spawn;
    void Spawn(ILivingCreature& owner, ItemId itemId, Vector2 startPos, HitAction onHitAction);
    virtual void OnHited(Vector2 worldPos, ILivingCreature* creature, bool flightEnded);
    void Hurt(ILivingCreature& creature, Vector2 direction);
    void CallHitAction(Vector2 worldPos, ILivingCreature* creature) const;

    void CreateController(IMainInstance& mainInstance) override;
    void SetController(std::unique_ptr<ProjectileController> controller);
    ProjectileController& Controller() const { return *_controller; }
    // Takes the projectile out of play, but not to the pool.
    void LeavePlay();

private:
    void UpdateStaticLight(Vector4 light) override;
    void Shoot(float power, float angle);
    Vector2 HitDirection(const ILivingCreature& creature) const;
    void Drop(Vector2 worldPos);

    std::unique_ptr<ProjectileController> _controller;
    Engine::Handle<ILivingCreature> _owner;
    ItemPtr _item;
    HitAction _onHitAction;
    float _damage = 0;
    Vector2 _boundOffset{0, 0};
    Vector2 _startDirection{0, 0};
};

} // namespace Quorvale
