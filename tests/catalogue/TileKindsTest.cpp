/*
 * Holds the tile kinds against the enum of ids: unknown numbers still get an answer, the grouping
 * functions agree with the kinds, and digging, drops and origins come out as listed.
 * GetTileSettings returns references to shared settings, so kinds can be compared by address. The
 * settings of GoldenCoin, which has no kind of its own, serve as the mark for an id without one.
 */
#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "catalogue/ids/EntityId.h"
#include "support/CatalogueTest.h"

#include <algorithm>
#include <map>

namespace Quorvale::Testing {
namespace {

using TileKinds = CatalogueTest;
using TileSettingsSet::GetTileSettings;
using enum ItemId;

TEST_F(TileKinds, AnyNumberIsAnswered)
{
    const TileSettings* fallback = &GetTileSettings(GoldenCoin);
    for (int number : {17, -1, 6000})
        EXPECT_EQ(&GetTileSettings(static_cast<ItemId>(number)), fallback) << number;
    EXPECT_FALSE(fallback->IsColliderForBuild());
    EXPECT_TRUE(GetTileSettings(Void).IsCollider());

    // A number in a gap between the ids gives Air, as 17 does; one outside their range, as -1 and
    // 5001 are, gives Void.
    EXPECT_EQ(TileSet::GetTile(static_cast<ItemId>(17)), TileSet::Air);
    EXPECT_EQ(TileSet::GetTile(static_cast<ItemId>(-1)), TileSet::Void);
    EXPECT_EQ(TileSet::GetTile(static_cast<ItemId>(5001)), TileSet::Void);
    EXPECT_EQ(TileSet::GetTile(Void), TileData{.tileId = Void});
    EXPECT_EQ(TileSet::GetTile(DirtWall), TileData{.wallId = DirtWall});
}

template <class Id>
void ExpectNamesOfTheirOwn(std::size_t count)
{
    EXPECT_EQ(EnumValues<Id>().size(), count);
    // Two ids under one name would fail here, since the name leads back to only one of them.
    for (const Id id : EnumValues<Id>())
        EXPECT_EQ(ParseEnum<Id>(EnumName(id)), id) << EnumName(id);
}

TEST(Ids, EachIsFoundAgainByItsName)
{
    ExpectNamesOfTheirOwn<ItemId>(533);
    ExpectNamesOfTheirOwn<EntityId>(91);
}

TEST_F(TileKinds, TheGroupsOfIdsAgreeWithTheKinds)
{
    const auto ids = EnumValues<ItemId>();
    const TileSettings* fallback = &GetTileSettings(GoldenCoin);
    EXPECT_EQ(std::ranges::count_if(ids, [&](ItemId id) { return &GetTileSettings(id) != fallback; }), 374);
    EXPECT_EQ(std::ranges::count_if(ids, EnumHelper::IsUpDecos), 30);
    EXPECT_EQ(std::ranges::count_if(ids, EnumHelper::IsDownDecos), 155);
    for (ItemId id : ids) {
        const TileSettings& kind = GetTileSettings(id);
        // A new wall, chest or shining flower must be known both to the function on ids and to its
        // kind, or the two disagree here.
        EXPECT_EQ(EnumHelper::IsWall(id), kind.GetSubmesh() == Submesh::Wall) << EnumName(id);
        EXPECT_EQ(EnumHelper::IsChest(id), kind.GetBuildManagerType() == BuildManagerType::Chest) << EnumName(id);
        EXPECT_EQ(EnumHelper::IsShiningFlower(id), kind.GetBuildManagerType() == BuildManagerType::ShiningFlower)
            << EnumName(id);
    }
}

// The table's bright placeholders would show on the world map as specks of yellow and magenta.
TEST_F(TileKinds, EveryKindOnTheMapHasAColourOfItsOwn)
{
    const TileSettings* fallback = &GetTileSettings(GoldenCoin);
    for (ItemId id : EnumValues<ItemId>()) {
        const TileSettings& kind = GetTileSettings(id);
        // Ids without a kind share the fallback's colour, so they are left out, as are Air and
        // Void.
        if (&kind == fallback || id == Air || id == Void)
            continue;
        const Color32 color = kind.GetColor();
        for (const Color32 placeholder : {Color32{255, 255, 0, 255}, Color32{255, 0, 255, 255}})
            EXPECT_NE(color, placeholder) << EnumName(id);
    }
}

TEST_F(TileKinds, PickaxesDigBlocksAndHammersWalls)
{
    // The sort of tool decides, not its metal alone: an iron hammer fails on stone, and a gold
    // pickaxe on a wall and on leaves.
    for (auto [tile, tool, digs] : {std::tuple{Stone, CopperPickaxe, true},
                                    {Stone, TestPickaxe, true},
                                    {Stone, IronHammer, false},
                                    {Stone, Air, false},
                                    {StoneWall, WoodenHammer, true},
                                    {StoneWall, GoldPickaxe, false},
                                    {Leaves, GoldPickaxe, false}})
        EXPECT_EQ(GetTileSettings(tile).CanDig(ItemSet::GetItem(tool).get()), digs) << EnumName(tile) << EnumName(tool);
}

TEST_F(TileKinds, DropThemselvesSomethingElseOrNothing)
{
    // Air on the right stands for no drop at all, not for a dropped item of that id.
    for (auto [tile, dropped] : {std::pair{Clay, Clay},
                                 {SnowGrassBlock, Dirt},
                                 {RubyOre, Ruby},
                                 {Cactus, Wood},
                                 {WoodenDoorClosed, WoodenDoorOpened},
                                 {GrassWall, Air},
                                 {Decos3x2_4, Air},
                                 {Bedrock, Air}}) {
        const auto items = GetTileSettings(tile).GetDrop(tile, WorldLayer::Surface);
        ASSERT_EQ(items.size(), dropped == Air ? 0u : 1u) << EnumName(tile);
        EXPECT_TRUE(items.empty() || (items[0]->GetItemId() == dropped && items[0]->StackCount() == 1))
            << EnumName(tile);
    }
}

TEST_F(TileKinds, WhatAPotHoldsDependsOnItsDepth)
{
    // Counts the items found, not the sizes of their stacks, so 1200 from 2000 pots means 0.6 a
    // pot on average. The finds are random, hence the margin of 80.
    const auto breakMany = [](WorldLayer layer) {
        std::map<ItemId, int> finds;
        for (int pot = 0; pot < 2000; ++pot) {
            for (const ItemPtr& item : GetTileSettings(Pot_snow_1).GetDrop(Pot_snow_1, layer))
                ++finds[item->GetItemId()];
        }
        return finds;
    };
    EXPECT_TRUE(breakMany(WorldLayer::Space).empty());
    // Not const, because operator[] adds an entry of 0 for an item that was never found.
    auto underground = breakMany(WorldLayer::Underground);
    EXPECT_NEAR(underground[RecallPotion], 1200, 80);
    EXPECT_NEAR(underground[Rope], 1000, 80);
    EXPECT_EQ(underground[HealingPotion], 0);
    auto underworld = breakMany(WorldLayer::Underworld);
    EXPECT_NEAR(underworld[HealingPotion], 1000, 80);
    EXPECT_EQ(underworld[Rope], 0);
}

TEST_F(TileKinds, AnyCellOfAnObjectLeadsToItsOrigin)
{
    const auto originOf = [](std::uint8_t index, MoveDirection facing) {
        return GetTileSettings(Furnace).TileMainPosition(
            {.tileId = Furnace, .tileDecorId = index, .faceDirection = facing}, {8, 21});
    };
    // Cell 5 is column 2 of row 1; facing left, the origin lies two to the right and one down,
    // from (8, 21) to (10, 20). Facing right, cell 4 is column 1 of row 1, which leads back to (7,
    // 20).
    EXPECT_EQ(originOf(5, MoveDirection::Left), Vector2i(10, 20));
    EXPECT_EQ(originOf(4, MoveDirection::Right), Vector2i(7, 20));
    // Cells of a damaged save stand for themselves.
    EXPECT_EQ(originOf(6, MoveDirection::Right), Vector2i(8, 21));
    // Index 1 is a cell of the furnace, but Up is no way for it to face; the 6 above is past its
    // last cell, 5.
    EXPECT_EQ(originOf(1, MoveDirection::Up), Vector2i(8, 21));
}

} // namespace
} // namespace Quorvale::Testing
