/*
 * Fixes the numbers of the lists that classify items, loot and projectiles. Each value is written
 * out, so moving a name leaves the others alone. Zero means None in many of them, but it is a real
 * choice in ItemCategory, Rarity, LootType and ProjectileTrajectory.
 */
#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

namespace Quorvale {

// The tab of the crafting window.
QUORVALE_ENUM(ItemCategory, std::int32_t, Default = 0, Furniture = 1, Tool = 2, Equipment = 3, Potions = 4, Misc = 5);

QUORVALE_ENUM(Rarity, std::int32_t, Common = 0, Uncommon = 1, Rare = 2, Ancient = 3, Epic = 4, Legendary = 5);

// Common is also the type under which a block drops an item other than itself.
QUORVALE_ENUM(LootType, std::int32_t, Common = 0, Uncommon = 1, Rare = 2, Equiped = 3, Experience = 4);

// For digging, Pickaxe or Hammer is not enough: TileSettings::CanDig also compares the item id
// with a fixed list.
QUORVALE_ENUM(ToolType, std::int32_t, None = 0, Pickaxe = 1, Hammer = 2, EmptyBucket = 3, Umbrella = 4, FullBucket = 5);

QUORVALE_ENUM(WeaponType, std::int32_t, None = 0, Shortsword = 1, Bow = 2, Broadsword = 3, SnowCannon = 4, Spear = 5);

QUORVALE_ENUM(ArmorType, std::int32_t, None = 0, Helmet = 1, Chestplate = 2, Greaves = 3);

QUORVALE_ENUM(ArmorSet, std::int32_t, None = 0, Wood = 1, Copper = 2, Iron = 3, Silver = 4, Gold = 5, Platinum = 6);

QUORVALE_ENUM(AccessoryType, std::int32_t, None = 0, BootsOfSpeed = 1, RingOfRegeneration = 2, RingOfDefence = 3,
              RingOfAttack = 4, RingOfHealth = 5, RingOfDoubleJump = 6, RingOfInvisibility = 7);

QUORVALE_ENUM(ConsumableType, std::int32_t, None = 0, Potion = 1, Debuff = 2, Instant = 3);

QUORVALE_ENUM(ProjectileType, std::int32_t, None = 0, Arrow = 1, Shuriken = 2, Boomerang = 3, Bomb = 4, Snowball = 5,
              ThrowingKnife = 6, MagicMissile = 7, MegaSkeletonArrow = 8, Prickle = 9, Spicke = 10, Base = 11);

// A zero-initialised value is Ballistic.
QUORVALE_ENUM(ProjectileTrajectory, std::int32_t, Ballistic = 0, Straight = 1);

// Simple marks an item that places its tile or wall when used.
QUORVALE_ENUM(TileType, std::int32_t, None = 0, Simple = 1);

} // namespace Quorvale
