#pragma once

#include "catalogue/Loot.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ItemId.h"
#include "core/Vector2i.h"
#include "engine/math/Vector2.h"
#include "entities/EntityBehavior.h"
#include "entities/MovementBaseData.h"

#include <optional>
#include <string>

namespace Quorvale {

namespace Engine {
class Json;
}
class ILivingCreature;

enum class EntityAttackType { Melee, Ranged };

struct HealthSettings {
    float maxHealth = 0;
    float defence = 0; // every hit is reduced by half of it
};

struct MovementSettings : MovementBaseData {
    MovementSettings() : MovementBaseData{.isAbleToMove = true, .collisionDistance = 0.1f} {}

    float runSpeed = 0;
    bool roamJumping = false;
    float walkAnimationSpeed = 0;
};

struct BehaviourSettings {
    EntityBehavior behavior = EntityBehavior::Undefined;
    bool canPanic = true;
    Vector2i idleTickDurationRange{50, 200};
    Vector2i roamTickDurationRange{100, 200};
    int panicTickDuration = 100;
    float flyingAmplitude = 0;
};

struct AttackSettings {
    float damage = 1;
    float rangedDamage = 1;
    int attackCooldown = 10;    // ticks
    int ultimateCooldown = 200; // ticks
    float knockback = 1;
    float maxChaseDistance = 10;
    float effectiveAttackRange = 0;
    EntityAttackType baseAttackType = EntityAttackType::Melee;
    EntityAttackType ultimateAttackType = EntityAttackType::Melee;
    bool ignoreLineOfSight = false;
    ItemId ammo = ItemId::Air;
    ItemId weapon = ItemId::Air; // Air: empty hands

    // The distance at which a chase after this target is given up.
    float GetChaseDistance(const ILivingCreature* target) const;
};

struct ProjectileSettings {
    ProjectileType projectileType = ProjectileType::None;
    bool drop = false;
    float gravityMultiplayer = 0;
    int maxEnemyPass = 0;
    bool ignoreCollision = false;
    Vector2 boundsCenter{0, 0};
};

// What all entities of one kind share; one file in content/settings.
struct EntitySettings {
    EntityId entityId = EntityId::None;
    float spawnCost = 1;
    Vector2 size{0, 0}; // tiles
    HealthSettings health;
    MovementSettings movement;
    BehaviourSettings behaviour;
    AttackSettings attack;
    std::optional<ProjectileSettings> projectileSettings;
    LootData loot;

    // Throws std::runtime_error, naming the kind, when a record that the kind needs is missing or unusable.
    static EntitySettings FromJson(const Engine::Json& json);
    std::string ToJson() const;
};

} // namespace Quorvale
