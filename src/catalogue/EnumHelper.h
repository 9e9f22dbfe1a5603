/*
 * Tells which group an item, weapon or entity id belongs to, so that rules can ask for a kind
 * instead of listing ids. The constexpr tests compare with single ids, with a list of them or with
 * a run of neighbouring values. The runs rest on the order of the enumerators, so an id inserted
 * between two bounds joins the group with no change here. The tests that need enumerator names or
 * the contents of a cell are only declared here and work at run time.
 */
#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ItemId.h"

namespace Quorvale {

// The groups of ids that the rules treat alike.
namespace EnumHelper {

// The fold stops at the first match, and an empty group gives false.
template <class Id, class... Ids>
constexpr bool IsAnyOf(Id id, Ids... group)
{
    return ((id == group) || ...);
}

// Both ends belong to the run. The comparison goes by enumerator value, so nothing matches if
// first comes after last.
template <class Id>
constexpr bool IsWithin(Id id, Id first, Id last)
{
    return id >= first && id <= last;
}

constexpr bool IsTreeTile(ItemId id)
{
    return IsAnyOf(id, ItemId::WoodTreeBlock, ItemId::RichMahoganyTreeBlock, ItemId::BorealWoodTreeBlock,
                   ItemId::PalmWoodTreeBlock);
}
constexpr bool IsLeavesTile(ItemId id)
{
    return IsAnyOf(id, ItemId::Leaves, ItemId::RichMahoganyLeaves, ItemId::BorealLeaves, ItemId::PalmLeaves);
}
constexpr bool IsGrassTile(ItemId id)
{
    return IsWithin(id, ItemId::GreenGrassBlock, ItemId::JungleGrassBlock);
}
constexpr bool IsWoodResource(ItemId id)
{
    return id == ItemId::Wood;
}
constexpr bool IsArrow(ItemId id)
{
    return IsWithin(id, ItemId::CopperArrow, ItemId::PlatinumArrow) ||
           IsAnyOf(id, ItemId::SkeletonArrow, ItemId::WoodenArrow);
}
constexpr bool IsBucket(ItemId id)
{
    return IsWithin(id, ItemId::Bucket, ItemId::LavaBucket);
}
constexpr bool IsMask(ItemId id)
{
    return IsWithin(id, ItemId::DirtMask, ItemId::MudMask);
}
constexpr bool IsPlatform(ItemId id)
{
    return id == ItemId::WoodenPlatform;
}
// Chest_forest_1 is tested on its own, so its value need not adjoin the run of the others.
constexpr bool IsChest(ItemId id)
{
    return id == ItemId::Chest_forest_1 || IsWithin(id, ItemId::Chest_jungle_1, ItemId::Chest_dungeon_2);
}
constexpr bool IsDoor(ItemId id)
{
    return IsAnyOf(id, ItemId::WoodenDoorClosed, ItemId::WoodenDoorOpened);
}
constexpr bool IsVines(ItemId id)
{
    return id == ItemId::Vines;
}
constexpr bool IsChandelier(ItemId id)
{
    return id == ItemId::CopperChandelier;
}
constexpr bool IsCampfire(ItemId id)
{
    return id == ItemId::Campfire;
}
constexpr bool IsTorch(ItemId id)
{
    return id == ItemId::Torch;
}
constexpr bool IsRope(ItemId id)
{
    return id == ItemId::Rope;
}
// The first six ores are listed one by one, so another of their kind has to be added by hand,
// while an ore placed between AmethystOre and DiamondOre is taken in by itself.
constexpr bool IsOre(ItemId id)
{
    return IsAnyOf(id, ItemId::CopperOre, ItemId::IronOre, ItemId::SilverOre, ItemId::GoldOre, ItemId::PlatinumOre,
                   ItemId::ObsidianOre) ||
           IsWithin(id, ItemId::AmethystOre, ItemId::DiamondOre);
}
constexpr bool IsBar(ItemId id)
{
    return IsAnyOf(id, ItemId::CopperBar, ItemId::IronBar, ItemId::SilverBar, ItemId::GoldBar, ItemId::PlatinumBar,
                   ItemId::ObsidianBar, ItemId::HellstoneBar);
}
constexpr bool IsGemstone(ItemId id)
{
    return IsWithin(id, ItemId::Amethyst, ItemId::Diamond);
}
constexpr bool IsShiningFlower(ItemId id)
{
    return IsAnyOf(id, ItemId::Blinkroot, ItemId::Fireblossom, ItemId::Moonglow, ItemId::Shiverthorn);
}
constexpr bool IsPotion(ItemId id)
{
    return IsWithin(id, ItemId::LesserHealingPotion, ItemId::RecallPotion);
}
// The dungeon's bricks as well as its walls.
constexpr bool IsDungeonWall(ItemId id)
{
    // The run starts at BlueBrickWall, so the three bricks are named to count wherever their
    // values lie.
    return IsAnyOf(id, ItemId::BlueBrick, ItemId::GreenBrick, ItemId::PinkBrick) ||
           IsWithin(id, ItemId::BlueBrickWall, ItemId::PinkTiledWall);
}
constexpr bool CausesBurningEffect(ItemId id)
{
    return IsAnyOf(id, ItemId::Hellstone, ItemId::HellstoneBrick);
}

// The ids whose name ends with "Wall".
bool IsWall(ItemId id);
// Decorations that hang, and those that stand.
bool IsUpDecos(ItemId id);
// Leaves out stalactites even where their ids lie inside the run of ground decorations.
bool IsDownDecos(ItemId id);
// Goes by "Stalactites_" anywhere in the enumerator's name, so renaming an enumerator can change
// the group.
bool IsStalactite(ItemId id);

// Whether two blocks join without an edge between them.
constexpr bool IsSameGroup(ItemId id, ItemId checkId)
{
    // Both ids must come from the same pair, in either order: Dirt beside GreenGrassBlock joins,
    // while GreenGrassBlock beside JungleGrassBlock fits neither pair and keeps its edge.
    auto bothAre = [=](ItemId soil, ItemId grass) { return IsAnyOf(id, soil, grass) && IsAnyOf(checkId, soil, grass); };
    return id == checkId || bothAre(ItemId::Dirt, ItemId::GreenGrassBlock) ||
           bothAre(ItemId::Mud, ItemId::JungleGrassBlock);
}

// Main asks for no tile and no liquid, Wall for no wall, and the other layers for all three.
bool IsAir(const TileData& cell, ChunkletLayer layer);

constexpr bool IsProjectileGunWeapon(WeaponType type)
{
    return IsAnyOf(type, WeaponType::Bow, WeaponType::SnowCannon);
}
// A new zombie counts only if its value falls inside one of the two runs; otherwise it has to be
// named here.
constexpr bool IsZombie(EntityId id)
{
    return id == EntityId::ZombieForest || IsWithin(id, EntityId::ZombieDesert, EntityId::ZombieSnow) ||
           IsWithin(id, EntityId::ZombieSanta, EntityId::ZombieBald);
}
constexpr bool IsSlime(EntityId id)
{
    return IsAnyOf(id, EntityId::SlimeDesert, EntityId::SlimeForest) ||
           IsWithin(id, EntityId::SlimeHell, EntityId::SlimeSnow) ||
           IsWithin(id, EntityId::SpickedSlimeDesert, EntityId::SpickedSlimeJungle);
}

} // namespace EnumHelper

} // namespace Quorvale
