/*
 * Turns the rows of the item tables into prototypes. Each table pairs its name with the function
 * that reads the columns peculiar to it; ReadItem calls that function and adds the columns common
 * to all tables. A record that a reader leaves out keeps its defaults, so its type stays None.
 */
#include "catalogue/ItemTable.h"

#include "catalogue/Item.h"

namespace Quorvale {

namespace {

using Row = Engine::CsvTable::Row;

ItemProperties ReadTile(const Row& row, int)
{
    return {.tile = {row.Enum<TileType>("tileType")}, .useTime = row.Float("useTime")};
}

ItemProperties ReadArmor(const Row& row, int)
{
    // No useTime is read for armor, so the default of 30 stays, which UseSeconds turns into half a
    // second.
    return {.armor = {row.Enum<ArmorType>("armorType"), row.Enum<ArmorSet>("armorSet"), row.Float("defensePoints"),
                      row.Float("setBonus")}};
}

ItemProperties ReadWeapon(const Row& row, int)
{
    // The values go into the record by position and must follow the order of the fields in
    // WeaponProperties. Damage, knockback and velocity are all floats, so a swap would still
    // compile.
    return {.weapon = {row.Enum<WeaponType>("weaponType"), row.Float("damage"), row.Float("knockback"),
                       row.Float("velocity")},
            .useTime = row.Float("useTime")};
}

ItemProperties ReadTool(const Row& row, int)
{
    return {.tool = {row.Enum<ToolType>("toolType"), row.Float("damage"), row.Float("power"), row.Float("knockback"),
                     row.Float("miningSpeed")},
            .useTime = row.Float("useTime")};
}

ItemProperties ReadProjectile(const Row& row, int)
{
    // Two columns feed fields of another name: projectileTrajectory goes to trajectory, and
    // gravity to gravityMultiplayer.
    const ProjectileProperties projectile{
        .projectileType = row.Enum<ProjectileType>("projectileType"),
        .particleType = row.Enum<ParticleType>("particleType"),
        .trajectory = row.Enum<ProjectileTrajectory>("projectileTrajectory"),
        .damage = row.Float("damage"),
        .knockback = row.Float("knockback"),
        .velocity = row.Float("velocity"),
        .canThrow = row.Bool("canThrow"),
        .drop = row.Bool("drop"),
        .gravityMultiplayer = row.Float("gravity"),
        .maxEnemyPass = row.Int("maxEnemyPass"),
        .ignoreCollision = row.Bool("ignoreCollision"),
        .boundX = row.Float("boundX"),
        .boundY = row.Float("boundY"),
    };
    return {.projectile = projectile, .useTime = row.Float("useTime")};
}

ItemProperties ReadConsumable(const Row& row, int ticksInSecond)
{
    // The table gives seconds and the record holds ticks: 5 seconds at 60 ticks each become 300.
    // Only a 1 in canReset counts as true.
    return {.consumable = {row.Enum<ConsumableType>("consumableType"), row.Enum<BuffId>("buffId"),
                           row.Int("totalDuration") * ticksInSecond, row.Int("canReset") == 1}};
}

ItemProperties ReadAccessory(const Row& row, int)
{
    // The columns healthPoints and chaseRange fill the fields health and chaseRangeMultiplier.
    return {.accessory = {row.Enum<AccessoryType>("accessoryType"), row.Float("defencePoints"), row.Float("movespeed"),
                          row.Float("healthRegeneration"), row.Float("attackPoints"), row.Float("jumpHeight"),
                          row.Float("healthPoints"), row.Float("chaseRange")}};
}

// The order matters when two tables share an id, since the one loaded first wins the lookup.
// ItemSet compares the name ToolDataHolder when it adds the test pickaxe, so a new name has to
// change there too.
constexpr ItemTable Tables[] = {
    {"TileDataHolder", ReadTile},
    {"ArmorDataHolder", ReadArmor},
    {"WeaponDataHolder", ReadWeapon},
    {"ToolDataHolder", ReadTool},
    {"ProjectileDataHolder", ReadProjectile},
    {"ConsumableDataHolder", ReadConsumable},
    {"AccessoryDataHolder", ReadAccessory},
};

} // namespace

std::span<const ItemTable> ItemTable::All()
{
    return Tables;
}

ItemPtr ItemTable::ReadItem(const Row& row, int ticksInSecond) const
{
    // A prototype holds one piece, which GetLoot relies on when it clones single items.
    return std::make_shared<Item>(row.Enum<ItemId>("id"), 1, row.Int("maxStackCount"),
                                  readProperties(row, ticksInSecond), row.Enum<ItemCategory>("itemCategory"),
                                  row.Int("price"), row.Enum<Rarity>("rarity"));
}

} // namespace Quorvale
