#pragma once

#include "catalogue/ids/BuffId.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ParticleType.h"

namespace Quorvale {

struct TileProperties {
    TileType tileType = TileType::None;
};

struct ArmorProperties {
    ArmorType armorType = ArmorType::None;
    ArmorSet armorSet = ArmorSet::None;
    float defensePoints = 0;
    float setBonus = 0;
};

struct WeaponProperties {
    WeaponType weaponType = WeaponType::None;
    float damage = 0;
    float knockback = 0;
    float velocity = 0;
};

struct ToolProperties {
    ToolType toolType = ToolType::None;
    float damage = 0;
    float power = 0;
    float knockback = 0;
    float miningSpeed = 0; // sixtieths of a second for one stroke
};

struct ProjectileProperties {
    ProjectileType projectileType = ProjectileType::None;
    ParticleType particleType = ParticleType::None;
    ProjectileTrajectory trajectory = ProjectileTrajectory::Ballistic;
    float damage = 0;
    float knockback = 0;
    float velocity = 0;
    bool canThrow = false;
    bool drop = false;
    float gravityMultiplayer = 1;
    int maxEnemyPass = 1;
    bool ignoreCollision = false;
    float boundX = 0;
    float boundY = 0;
};

struct ConsumableProperties {
    ConsumableType consumableType = ConsumableType::None;
    BuffId buffId = BuffId::None;
    int totalDuration = 0; // ticks
    bool canReset = false;
};

struct AccessoryProperties {
    AccessoryType accessoryType = AccessoryType::None;
    float defencePoints = 0;
    float movespeed = 0;
    float healthRegeneration = 0;
    float attackPoints = 0;
    float jumpHeight = 0;
    float health = 0;
    float chaseRangeMultiplier = 1;
};

// Every item has all seven records; those that do not apply to it are of type None.
struct ItemProperties {
    TileProperties tile{};
    ArmorProperties armor{};
    WeaponProperties weapon{};
    ToolProperties tool{};
    ProjectileProperties projectile{};
    ConsumableProperties consumable{};
    AccessoryProperties accessory{};
    float useTime = 30; // sixtieths of a second between two uses

    // The tool's value when the item is a tool, else the weapon's, else 0.
    float Damage() const;
    float Knockback() const;
    // Never zero, so that it can be divided by.
    float UseSeconds() const { return (useTime < 1 ? 1 : useTime) / 60; }
};

} // namespace Quorvale
