/*
 * Builds the fixed list of goals and pairs it with the service's ids by position alone: the first
 * goal added takes the first id, and so on. Moving, inserting or removing a goal therefore shifts
 * the ids of those after it. AchievementCount, WoodAchievementIndex and the titles in
 * EditorAchievementWrapper depend on the same order and have to change with it.
 */
#include "progression/achievements/AchievementList.h"

#include "core/Main.h"
#include "progression/achievements/AchievementKinds.h"

namespace Quorvale {

// Shared by the dig goal below and by the collect goal that takes its place in
// EditorAchievementWrapper.
std::vector<ItemId> TreeBlocks()
{
    using enum ItemId;
    return {WoodTreeBlock, BorealWoodTreeBlock, PalmWoodTreeBlock, RichMahoganyTreeBlock};
}

namespace {

constexpr std::int64_t SecondMorning = 24500;
constexpr int BlocksToDig = 5000;

std::vector<ItemId> Hammers()
{
    using enum ItemId;
    return {CopperHammer, GoldHammer, IronHammer, PlatinumHammer, SilverHammer, WoodenHammer};
}

std::vector<ItemId> Ores()
{
    using enum ItemId;
    return {CopperOre, IronOre,     SilverOre,   GoldOre,    PlatinumOre, ObsidianOre,
            RubyOre,   SapphireOre, AmethystOre, EmeraldOre, DiamondOre,  TopazOre};
}

// Six materials with three pieces each make 18 kinds, and the goal that uses them wants them all.
std::vector<ItemId> ArmorPieces()
{
    using enum ItemId;
    return {WoodenHelmet,     CopperHelmet,     IronHelmet,     SilverHelmet,     GoldHelmet,     PlatinumHelmet,
            WoodenChestplate, CopperChestplate, IronChestplate, SilverChestplate, GoldChestplate, PlatinumChestplate,
            WoodenBoots,      CopperBoots,      IronBoots,      SilverBoots,      GoldBoots,      PlatinumBoots};
}

std::vector<CraftingStation> Stations()
{
    using enum CraftingStation;
    return {Anvil, ByHand, Furnace, Loom, PlacedBottle, Sawmill, Workbench};
}

struct ListMaker {
    template <class Kind, class... Args>
    void Add(Args&&... args)
    {
        // The size is read before the list grows, so the first goal gets ids[0] and the second
        // ids[1]. The index is not checked here; MakeAchievements compares the counts beforehand.
        list.push_back(std::make_unique<Kind>(ids[list.size()], std::forward<Args>(args)...));
    }

    std::span<const std::string> ids;
    Achievements list{};
};

} // namespace

Achievements MakeAchievements(std::span<const std::string> ids, IPlayerClient& player)
{
    // The calls below add 21 goals: fifteen one by one, five from the loop over the bosses and the
    // last for health. A shorter span would be read past its end.
    if (ids.size() != AchievementCount)
        throw std::runtime_error("The games service does not name every achievement");
    using enum CollectType;
    using Id = EntityId;
    IFrameEvents& clock = Main::Instance().GetFrameEvents();

    ListMaker maker{ids};
    maker.Add<CompleteTutorialAchievement>(player);
    maker.Add<DigAchievement>(player, TreeBlocks(), OneOfAll);
    maker.Add<CollectAchievement>(player, Hammers(), OneOfAll);
    maker.Add<DigAchievement>(player, Ores(), OneOfAll);
    maker.Add<DigAchievement>(player, std::vector{ItemId::CrystalHeart}, Single);
    maker.Add<CollectAchievement>(player, std::vector{ItemId::IronAnvil}, Single);
    maker.Add<CollectAchievement>(player, OriginOfItem::Chest);
    maker.Add<ReachBiomeAchievement>(player, BiomeId::Hell);
    maker.Add<SurvivalTimeAchievement>(clock, SecondMorning);
    maker.Add<EquipArmorSetAchievement>(player);
    maker.Add<UseCraftingStationAchievement>(Main::Instance().GetCraftManager(), Stations(), All);
    maker.Add<CollectAchievement>(player, ArmorPieces(), All);
    // With the clock ahead of the player this picks the overload that counts tiles of any kind up
    // to a goal.
    maker.Add<DigAchievement>(clock, player, BlocksToDig);
    maker.Add<KillAchievement>(
        player, std::vector{Id::SlimeDesert, Id::SlimeForest, Id::SlimeHell, Id::SlimeJungle, Id::SlimeSnow}, All);
    maker.Add<KillAchievement>(
        player, std::vector{Id::MegaSlime, Id::MegaSkeleton, Id::MegaZombie, Id::DarkSpirit, Id::Wyvern}, All);
    // Counted from 0, these take the ids 15 to 19 in the order of the braces.
    for (const Id boss : {Id::DarkSpirit, Id::MegaSkeleton, Id::MegaSlime, Id::MegaZombie, Id::Wyvern})
        maker.Add<KillAchievement>(player, std::vector{boss}, Single);
    maker.Add<MaxHealthCapAchievement>(player);
    // A member is not moved out implicitly on return, and a vector of unique_ptr cannot be copied.
    return std::move(maker.list);
}

} // namespace Quorvale
