/*
 * Picks what the traders sell from the priced items of the catalogue. GroupOf puts an item into at
 * most one group, ForSale gathers a group, and the daily stock takes one drawn item from each
 * group that has any, adds torches and is ordered by price. The draw follows from the world's seed
 * and id, the day and the catalogue, so a day's stock can be worked out again at any time without
 * being stored.
 */
#include "items/ShopSorter.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "items/SubtractiveGenerator.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <optional>
#include <utility>

namespace Quorvale {

namespace {

// In the order of the daily draws; potions are not drawn.
enum class Group {
    // The values serve as indexes into RotationGroups, and each draw advances the generator, so
    // moving an entry changes what is picked.
    Helmets,
    Greaves,
    Chestplates,
    ShortSwords,
    BroadSwords,
    Bows,
    Spears,
    Pickaxes,
    Hammers,
    Arrows,
    OtherWeapons,
    Accessories,
    Bars,
    Gemstones,
    Buckets,
    // Must stay last: its value, 15, is the number of groups drawn.
    Potions
};

std::optional<Group> GroupOf(const Item& item)
{
    using EnumHelper::IsAnyOf;
    const ArmorType armor = item.Properties().armor.armorType;
    const WeaponType weapon = item.Properties().weapon.weaponType;
    const ToolType tool = item.Properties().tool.toolType;
    const ProjectileType projectile = item.Properties().projectile.projectileType;
    const bool thrown =
        IsAnyOf(projectile, ProjectileType::ThrowingKnife, ProjectileType::Shuriken, ProjectileType::Boomerang);

    // The first test that passes decides, so an item that fits several groups goes to the
    // uppermost one here. This order is not the enum's: buckets are tested before bars.
    const std::pair<bool, Group> tests[] = {
        {armor == ArmorType::Helmet, Group::Helmets},
        {armor == ArmorType::Greaves, Group::Greaves},
        {armor == ArmorType::Chestplate, Group::Chestplates},
        {weapon == WeaponType::Shortsword, Group::ShortSwords},
        {weapon == WeaponType::Broadsword, Group::BroadSwords},
        {weapon == WeaponType::Bow, Group::Bows},
        {weapon == WeaponType::Spear, Group::Spears},
        {tool == ToolType::Pickaxe, Group::Pickaxes},
        {tool == ToolType::Hammer, Group::Hammers},
        {projectile == ProjectileType::Arrow, Group::Arrows},
        {thrown || weapon == WeaponType::SnowCannon || tool == ToolType::Umbrella, Group::OtherWeapons},
        {item.Properties().accessory.accessoryType != AccessoryType::None, Group::Accessories},
        {IsAnyOf(tool, ToolType::FullBucket, ToolType::EmptyBucket), Group::Buckets},
        {EnumHelper::IsBar(item.GetItemId()), Group::Bars},
        {EnumHelper::IsGemstone(item.GetItemId()), Group::Gemstones},
        {EnumHelper::IsPotion(item.GetItemId()), Group::Potions},
    };
    for (auto [passed, group] : tests) {
        if (passed)
            return group;
    }
    return std::nullopt;
}

std::vector<ConstItemPtr> ForSale(Group group)
{
    std::vector<ConstItemPtr> items;
    for (const ConstItemPtr& item : ItemSet::Items()) {
        // A price of zero keeps an item out of the shop, and an item without a group equals none
        // of them.
        if (item->BuyPrice() > 0 && GroupOf(*item) == group)
            items.push_back(item);
    }
    return items;
}

// An exchange sort: it is not stable, and the order that it gives to equal prices is the shop's.
std::vector<ConstItemPtr> CheapestFirst(std::vector<ConstItemPtr> items)
{
    // With prices 2, 2, 1 the 1 changes places with the first 2, which lands behind the second; a
    // stable sort would give another order.
    for (auto place = items.begin(); place != items.end(); ++place) {
        for (auto later = place + 1; later != items.end(); ++later) {
            if ((*later)->BuyPrice() < (*place)->BuyPrice())
                std::iter_swap(place, later);
        }
    }
    return items;
}

} // namespace

std::vector<std::vector<ConstItemPtr>> ShopSorter::RotationGroups()
{
    std::vector<std::vector<ConstItemPtr>> groups(static_cast<std::size_t>(Group::Potions));
    for (std::size_t group = 0; group < groups.size(); ++group)
        groups[group] = ForSale(static_cast<Group>(group));
    return groups;
}

std::vector<ConstItemPtr> ShopSorter::GetRotationItems()
{
    IMainInstance& mainInstance = Main::Instance();
    const WorldData& world = mainInstance.GetWorld().GetWorldData();
    return GetRotationItems(world.randomSeed, world.worldId, mainInstance.GetFrameEvents().Time());
}

std::vector<ConstItemPtr> ShopSorter::GetRotationItems(std::int64_t worldSeed, std::int64_t worldId, std::int64_t ticks)
{
    // Unsigned sums wrap instead of overflowing. The division drops the time within the day, so
    // the seed holds all day and goes up by one for the next.
    const std::uint32_t seed = static_cast<std::uint32_t>(worldSeed) + static_cast<std::uint32_t>(worldId) +
                               static_cast<std::uint32_t>(ticks / Constants::DAY_DURATION);
    SubtractiveGenerator generator(static_cast<std::int32_t>(seed));

    std::vector<ConstItemPtr> stock;
    for (const auto& group : RotationGroups()) {
        // An empty group uses no draw; once it gets a priced item, the picks of the groups after
        // it can change.
        if (!group.empty())
            stock.push_back(group[generator.Next(group.size())]);
    }
    // Added after the draws, so torches do not affect them.
    if (auto torch = ItemSet::GetItem(ItemId::Torch))
        stock.push_back(std::move(torch));
    return CheapestFirst(std::move(stock));
}

std::vector<ConstItemPtr> ShopSorter::GetPotions()
{
    return CheapestFirst(ForSale(Group::Potions));
}

} // namespace Quorvale
