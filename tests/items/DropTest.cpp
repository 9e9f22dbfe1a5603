#include "items/drops/Drop.h"

#include "catalogue/ItemSet.h"
#include "catalogue/TileSettings.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "items/crafting/CraftManager.h"
#include "items/drops/DropManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "support/StageTest.h"

#include <gmock/gmock.h>
#include <map>
#include <numeric>
#include <random>

namespace Quorvale::Testing {
namespace {

using enum ItemId;
using testing::ElementsAre;
using testing::IsEmpty;

class Drops : public StageTest {
protected:
    static const std::vector<Drop*>& Lying() { return GetMain().GetDropManager().Items(); }

    static void Let(ItemId id, int count, int x, int y, bool burst = false)
    {
        GetMain().GetDropManager().Drop(ItemSet::GetItemClone(id, count), At(x, y).ToVector2() - 0.4f, burst, true);
    }

    static std::vector<int> Stacks(ItemId id)
    {
        std::vector<int> counts;
        for (const Drop* drop : Lying()) {
            if (drop->GetItem()->GetItemId() == id)
                counts.push_back(drop->GetItem()->StackCount());
        }
        return counts;
    }

    static void FillPack()
    {
        while (Pack().AddItem(ItemSet::GetItem(IronBow), 1, OriginOfItem::Shop) >= 0) {
        }
    }
};

TEST_F(Drops, BurstOutComeToRestOnTheFloorAndFlyToAPlayerWhoComesNear)
{
    for (int piece = 0; piece < 20; ++piece)
        Let(IronBow, 1, 0, 4, true);
    RunSeconds(3);
    ASSERT_EQ(Lying().size(), 20u);
    for (const Drop* drop : Lying()) {
        EXPECT_EQ(drop->State(), ItemGOState::Idle);
        EXPECT_NEAR(drop->TrPosition().y, At(0, 0).y - 0.5f, 0.35f);
    }

    for (int x = -8; x <= 8; x += 2)
        StandAt(x);
    RunSeconds(1);
    EXPECT_THAT(Lying(), IsEmpty());
    EXPECT_EQ(Pack().GetItemCount(IronBow), 20);
}

TEST_F(Drops, MergeOnlyWhole)
{
    for (int count : {30, 40, 50}) {
        Let(Bed, count, 0, 3);
        RunSeconds(1);
    }
    EXPECT_THAT(Stacks(Bed), ElementsAre(70, 50));
}

TEST_F(Drops, FallWhenABlastTakesTheirFloorAndLeaveAWallTheyAreBornIn)
{
    Fill(At(-1, 5), At(1, 5), Stone);
    Let(Wood, 1, 0, 5, true);
    RunSeconds(1);
    EXPECT_NE(Vector2i(Lying().at(0)->GetBounds().center), At(0, 5));

    Let(Clay, 1, 0, 7);
    RunSeconds(1);
    ASSERT_EQ(Lying().at(1)->CurrentPosWorld().y, At(0, 6).y);
    EvolvedBlocks blast;
    for (int x = -1; x <= 1; ++x)
        TileSettings::SetBlock(At(x, 5), CellAt(x, 5), TileSet::Air, ChunkletLayer::Main, GetWorld(), blast);
    GetWorld().UpdateBlock(blast, true, false, true);
    RunSeconds(1);
    EXPECT_EQ(Lying().at(1)->CurrentPosWorld().y, At(0, 0).y);
}

TEST_F(Drops, BurnInLavaUnlessLavaProof)
{
    Put(-2, 0, Stone);
    Put(2, 0, Stone);
    Fill(At(-1, 0), At(1, 0), Lava);
    for (ItemId id : {Wood, Hellstone}) {
        Let(id, 1, 0, 0);
        Let(id, 1, 0, 4);
    }
    RunSeconds(2);
    EXPECT_THAT(Stacks(Wood), IsEmpty());
    EXPECT_THAT(Stacks(Hellstone), ElementsAre(2));
}

TEST_F(Drops, StayOnTheGroundWhenThePackFillsUpDuringTheirFlight)
{
    Let(Wood, 5, -15, 1);
    ASSERT_EQ(Lying().at(0)->State(), ItemGOState::MoveToPlayer);
    FillPack();
    RunSeconds(1);
    EXPECT_THAT(Stacks(Wood), ElementsAre(5));
}

// The player stands on a pillar, overhanging its left side, so the refused drop falls from the air beside it.
TEST_F(Drops, ARefusedDropFallsAsAFallAndMergesWhereItLands)
{
    Put({0, 0}, {0, 1}, Stone);
    PutPlayerAt({-1, 2});
    Let(Wood, 5, -2, 0);
    Drop& refused = *Lying().at(0);
    ASSERT_EQ(refused.State(), ItemGOState::MoveToPlayer);
    std::vector<ItemGOState> finished;
    const Engine::Tracked listener;
    refused.MovementFinished.Subscribe(listener, [&](Drop&, ItemGOState state) { finished.push_back(state); });
    FillPack();
    // Near enough to take it in once it lies, too far while it falls past.
    GetMain().GetDropManager().Drop(ItemSet::GetItemClone(Wood, 3), At(-1, 0).ToVector2() - Vector2(0.85f, 0.4f), false,
                                    true);

    ASSERT_TRUE(RunUntil([&] { return refused.State() != ItemGOState::MoveToPlayer; }, 1));
    EXPECT_EQ(refused.State(), ItemGOState::MoveToPosition);
    RunSeconds(1);
    EXPECT_THAT(finished, ElementsAre(ItemGOState::MoveToPlayer, ItemGOState::MoveToPosition));
    EXPECT_THAT(Stacks(Wood), ElementsAre(8));
}

TEST_F(Drops, ADropSpawnedElsewhereIsTakenInUnlessItStandsInLavaAndAMoveToADropMerges)
{
    Put(-2, 0, Stone);
    Put(0, 0, Stone);
    Put(-1, 0, Lava);
    const auto spawned = [](float x) {
        auto& drop = dynamic_cast<Drop&>(Entity::FromPool(GetMain(), EntityId::Item));
        const Vector2 place = Origin.ToVector2() + Vector2(x, -0.4f);
        drop.Spawn(ItemSet::GetItemClone(Wood, 2), place, true);
        GetMain().GetDropManager().Drop(drop, place, false, true);
        return &drop;
    };
    EXPECT_EQ(spawned(-1.4f)->State(), ItemGOState::Disposed);
    Drop* resting = spawned(7.3f);
    Drop* moved = spawned(5.6f);
    RunSeconds(1);
    EXPECT_THAT(Lying(), ElementsAre(resting, moved));

    // Within its own cell, so only the end of the move can bring them together.
    moved->MoveTo(Origin.ToVector2() + Vector2(6.45f, -0.4f), ItemGOState::MoveToDrop, 100);
    RunSeconds(1);
    EXPECT_THAT(Stacks(Wood), ElementsAre(4));
}

TEST_F(Drops, CraftingPaysFromTheLowestSlotsAndThrowsWhatDoesNotFit)
{
    CraftManager& crafts = GetMain().GetCraftManager();
    const Recipe& workbench = *crafts.GetRecipe(0);
    std::vector<bool> outcomes;
    const auto connection = crafts.OnCraft.Subscribe([&](const Recipe&, bool success) { outcomes.push_back(success); });
    Pack().AddItem(ItemSet::GetItem(Wood), 3, OriginOfItem::Drop, 4);
    Pack().AddItem(ItemSet::GetItem(Wood), 22, OriginOfItem::Drop, 9);
    FillPack();
    EXPECT_EQ(crafts.CheckOutputCount(GetPlayer(), workbench.inputItems), 2);

    crafts.Craft(GetPlayer(), workbench, GetMain());
    EXPECT_EQ(Pack().ContainsItem(Workbench)->BackpackId(), 4);
    crafts.Craft(GetPlayer(), *crafts.GetRecipe(2), GetMain());
    EXPECT_THAT(Stacks(WoodenPlatform), ElementsAre(2));
    crafts.Craft(GetPlayer(), *crafts.GetRecipe(12), GetMain());
    EXPECT_EQ(Pack().GetItemCount(Wood), 14);
    EXPECT_THAT(outcomes, ElementsAre(true, true, false));
}

TEST_F(Drops, NothingIsMadeOrLostByHandlingSavingAndLoading)
{
    constexpr std::array Kinds = {Bed, Wood, GoldenCoin};
    ASSERT_TRUE(Build(15, 0, Chest_forest_1));
    const auto chest = [] { return GetMain().GetTileEntityManager().GetChest(At(15, 0), Chest_forest_1); };
    std::mt19937 random(5);
    const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
    std::map<ItemId, int> made;

    for (int step = 1; step <= 600; ++step) {
        const auto opened = chest();
        IBackpack& from = below(2) ? Pack() : *opened;
        IBackpack& to = &from == &Pack() ? *opened : Pack();
        const ItemPtr stack = from.Items()[below(8)];
        const int count = 1 + below(stack ? stack->StackCount() : 60);
        const int action = below(5);
        if (action == 0) {
            const ItemId id = Kinds[below(3)];
            Let(id, std::min(count, 99), below(20) - 10, below(5), below(2));
            made[id] += std::min(count, 99);
        } else if (action == 1) {
            from.SwapItems(below(8), below(9) - 1, OriginOfItem::Backpack);
        } else if (action == 2) {
            StandAt(below(20) - 10);
        } else if (stack && action == 3) {
            Helper::ThrowItem(GetPlayer(), *stack, GetMain(), count);
            from.RemoveItem(stack, count, true);
        } else if (stack && Helper::CanSwapCount(*stack, to) >= count) {
            to.AddItem(stack, count, OriginOfItem::Chest);
            from.RemoveItem(stack, count, true);
        }
        RunFrames(below(3));
        if (step % 200 == 0) {
            LeaveWorld();
            EnterWorld();
        }
    }
    for (ItemId id : Kinds) {
        const auto lying = Stacks(id);
        EXPECT_EQ(Pack().GetItemCount(id) + chest()->GetItemCount(id) + std::accumulate(lying.begin(), lying.end(), 0),
                  made[id])
            << EnumName(id);
    }
}

} // namespace
} // namespace Quorvale::Testing
