/*
 * Bosses are earned, called up, fought and killed here in the small world of ArenaTest. Apart from
 * the opening table of kill counts, a test places the player and creatures, lets frames run for a
 * time or until something is seen, and then looks at the creatures, tiles, hits or world records.
 * What a boss does is partly left to chance, so several tests wait for an event or repeat it many
 * times instead of expecting it at a fixed moment.
 */
#include "app/PlayerClient.h"
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "creatures/Senses.h"
#include "creatures/bosses/DarkSpirit.h"
#include "creatures/spawning/BossSpawner.h"
#include "creatures/strategies/CreatureActionStrategyBase.h"
#include "items/IBackpack.h"
#include "player/PlayerController.h"
#include "support/ArenaTest.h"
#include "world/records/PlayerData.h"
#include "gmock/gmock.h"

namespace Quorvale::Testing {

namespace {

using enum EntityId;

TEST(BossConditions, FollowLifetimeKillsOfTheBossesOwnFollowers)
{
    // Kills of different followers add up: 99 and 1 make the 100 for the slime. Each boss already
    // killed raises the price, so with one dead zombie boss 299 is too few and 300 enough, while
    // with two even 399 is not.
    const struct {
        EntityId boss;
        std::map<EntityId, std::int32_t> kills;
        bool earned;
    } cases[] = {
        {MegaSlime, {{SlimeForest, 99}}, false},
        {MegaSlime, {{SlimeForest, 99}, {SpickedSlimeSnow, 1}}, true},
        {MegaZombie, {{ZombieBald, 299}, {MegaZombie, 1}}, false},
        {MegaZombie, {{ZombieBald, 300}, {MegaZombie, 1}}, true},
        {MegaZombie, {{ZombieBald, 399}, {MegaZombie, 2}}, false},
        {MegaSkeleton, {{SkeletonArcher, 99}, {ArmoredSkeletonSnow, 50}}, false},
    };
    for (const auto& [boss, kills, earned] : cases)
        EXPECT_EQ(BossSpawner::HasEarnedBoss(boss, kills), earned) << EnumName(boss) << kills.rbegin()->second;
}

using Bosses = ArenaTest;

TEST_F(Bosses, TheHundredthKillCallsUpOneBossWhoseDeathUnlistsIt)
{
    // The first kill makes 99 and calls nobody. The next one makes 100, counted over both kinds of
    // zombie.
    GetPlayer().GetPlayerData().killedEntities[ZombieForest] = 98;
    Kill(Add(ZombieBald, {10, 0}));
    EXPECT_EQ(GetWorld().ContainsEntity(MegaZombie), 0);
    // The search for a place fails now and then, and is tried again at the next kill.
    for (int i = 0; i < 12; ++i)
        Kill(Add(ZombieBald, {10, 0}));
    // Still one after a dozen kills: while the boss is listed, further kills must not call a
    // second.
    ASSERT_EQ(GetWorld().ContainsEntity(MegaZombie), 1);
    EXPECT_TRUE(GetWorld().GetWorldData().HasBoss(MegaZombie));
    Kill(*Creatures().front());
    EXPECT_FALSE(GetWorld().GetWorldData().HasBoss(MegaZombie));
}

// The flying bosses stop watching a target when the strategy reports it lost, also one that was already gone.
class TargetWatch final : public CreatureActionStrategyBase {
public:
    using CreatureActionStrategyBase::CreatureActionStrategyBase;
    using CreatureActionStrategyBase::LostTarget;
    using CreatureActionStrategyBase::SearchTarget;
    void ApplyStrategy(std::int64_t) override {}
};

TEST_F(Bosses, EveryLossOfATargetIsReportedEvenWithoutOne)
{
    PutPlayerAt({0, 0});
    TargetWatch strategy(Add(ZombieBald, {3, 0}));
    std::vector<std::pair<bool, bool>> reports; // (with a target, found)
    strategy.TargetChanged.Subscribe(
        strategy, [&](ILivingCreature* target, bool found) { reports.emplace_back(target != nullptr, found); });
    strategy.LostTarget();
    ASSERT_TRUE(strategy.SearchTarget());
    strategy.LostTarget();
    // A loss is reported even when there was no target to lose. When there was one, the report
    // still carries it, so that a listener knows whom to stop watching.
    EXPECT_THAT(reports, testing::ElementsAre(std::pair{false, false}, std::pair{true, true}, std::pair{true, false}));
}

TEST_F(Bosses, AGuardWakesWhenItsBoxIsTouchedAndNeverOnceKilled)
{
    WorldData& world = GetWorld().GetWorldData();
    world.wyvernTriggerPosition = At({10, 0});
    world.wyvernSpawnPosition = At({30, 20});
    PutPlayerAt({5, 0});
    EXPECT_EQ(GetWorld().ContainsEntity(Wyvern), 0);
    PutPlayerAt({10, 0});
    // A second step at the trigger, with the guard already awake, must not bring another.
    PutPlayerAt({11, 0});
    ASSERT_EQ(GetWorld().ContainsEntity(Wyvern), 1);
    Kill(*Creatures().front());
    // The guard is dead and its trigger still there, so it is the world's record of the kill that
    // keeps it from returning.
    PutPlayerAt({12, 0});
    EXPECT_TRUE(world.wyvernKilled);
    EXPECT_EQ(GetWorld().ContainsEntity(Wyvern), 0);
}

TEST_F(Bosses, TheZombieThrowsZombiesAndTheSkeletonsFanBlastsTheGround)
{
    Add(MegaZombie, {14, 0});
    EXPECT_TRUE(RunUntil([&] { return GetWorld().ContainsEntity(ZombieForest) > 0; }, 30));
    ClearCreatures();

    PutPlayerAt({0, 0});
    // A whole floor of dirt is laid first, so any air found along it later is the work of a blast.
    Lay({-40, -1}, {40, -1}, {.tileId = ItemId::Dirt});
    Add(MegaSkeleton, {15, 0});
    const auto hasCrater = [&] {
        for (int x = -40; x <= 40; ++x) {
            if (GetWorld().GetTileData(At({x, -1})).tileId == ItemId::Air)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(RunUntil(hasCrater, 40));
}

TEST_F(Bosses, TheSlimeShedsEvenAtTheKillingHit)
{
    for (int i = 0; i < 40; ++i)
        Kill(Add(MegaSlime, {20, 0}));
    // The shedding is left to chance, so the count has a range: 4 to 21 from forty deaths, which
    // is neither none nor one for each.
    EXPECT_THAT(GetWorld().ContainsEntity(SlimeForest), testing::AllOf(testing::Gt(3), testing::Lt(22)));
}

TEST_F(Bosses, TheRayBurnsHotterUntilItsTargetStepsAside)
{
    // The class needs its namespace here, because the using enum above makes the bare name mean
    // the EntityId.
    auto& spirit = dynamic_cast<Quorvale::DarkSpirit&>(Add(DarkSpirit, {10, 3}));
    ASSERT_TRUE(RunUntil([&] { return HitsBy(DamageType::Ray) == 41; }, 10));
    // The damage climbs from 1 to 3 over the 41 hits. Taking the first and last of all hits relies
    // on nothing but the ray having struck.
    EXPECT_NEAR(hits.front().damage, 1, 0.01);
    EXPECT_NEAR(hits.back().damage, 3, 0.01);
    PutPlayerAt({22, 0});
    EXPECT_TRUE(RunUntil([&] { return !spirit.IsFiringRay(); }, 6));
    EXPECT_TRUE(RunUntil([&] { return spirit.IsFiringRay(); }, 30));
}

TEST_F(Bosses, ABossKilledAtAnyMomentOfItsUltimateLeavesNothingRunning)
{
    for (const EntityId id : {MegaSkeleton, MegaZombie, Wyvern, DarkSpirit}) {
        // The moments run from the very start of the attack to 1.2 s into it, so that death falls
        // into different parts of it.
        for (const float seconds : {0.0f, 0.3f, 0.65f, 1.2f}) {
            PutPlayerAt({0, 0});
            auto& boss = dynamic_cast<HostileBoss&>(Add(id, {25, 0}));
            boss.MakeIdle(true);
            RunFrames(3);
            bool dead = false;
            boss.UltimateAttack(GetPlayer(), Center(GetPlayer()), [&] { EXPECT_FALSE(dead) << EnumName(id); });
            RunSeconds(seconds);
            // Set before the kill, so that a completion reported from within the death itself is
            // caught too. Finishing earlier, while the boss lives, is allowed.
            dead = true;
            Kill(boss);
            ClearCreatures();
            // Time for anything left over from the attack to show itself, such as a late callback
            // or a thrown creature. The flag is still in scope for it.
            RunSeconds(2.2f);
            EXPECT_THAT(Creatures(), testing::IsEmpty()) << EnumName(id);
        }
    }
}

TEST_F(Bosses, AGuardWithoutAViewDoesNotWaitForItsClip)
{
    for (const EntityId id : {Wyvern, DarkSpirit}) {
        bool completed = false;
        dynamic_cast<HostileBoss&>(Add(id, {25, 5})).UltimateAttack(GetPlayer(), {}, [&] { completed = true; });
        // No frame has run since the call, so the attack must have reported its end before
        // returning.
        EXPECT_TRUE(completed) << EnumName(id);
    }
}

// A swing that the slime's box stays within reach of, on the side it is aimed at, all through must strike it.
TEST_F(Bosses, HeldSwingsAtTheJumpingSlimeStrikeItWheneverItIsInReach)
{
    auto& hero = dynamic_cast<PlayerClient&>(GetPlayer());
    const auto sword = ItemSet::GetItem(ItemId::IronBroadsword);
    hero.TakeItemInHand(Pack().Items()[Pack().AddItem(sword, 1, OriginOfItem::Generated)]);
    RunSeconds(0.5f);
    LivingCreature& boss = Add(MegaSlime, {3, 0});
    int strikes = 0;
    const auto counter = boss.StatsController().DamageReceived.Subscribe([&](auto...) { ++strikes; });

    const long swingFrames = std::lround(sword->Properties().UseSeconds() * 60);
    int swings = 0, reachable = 0, struck = 0, airborne = 0;
    for (int swing = 0; swing < 50; ++swing) {
        // Stays true only if the box is within reach on each frame of the swing, so a swing that
        // loses it midway is not held against the sword.
        bool inReach = true;
        bool aloft = false;
        const int before = strikes;
        for (long frame = 0; frame < swingFrames; ++frame) {
            const Bounds box = boss.GetBounds();
            const Vector2 centre = GetPlayer().GetBounds().center;
            // Clamping the player's centre into the box gives the box's nearest point. With the
            // centre at x 0 and the box starting at x 1.5, level with it, the gap is 1.5 and
            // within the reach of 2.
            const Vector2 gap = glm::clamp(centre, box.Min(), box.Max()) - centre;
            inReach = inReach && glm::length(gap) < 2 && gap.y > -1 && gap.y < 1.5f;
            aloft = aloft || box.Min().y > centre.y - 1;
            // The aim follows the slime on each frame, since it jumps during the swing.
            hero.GetPlayerController().OnHold(box.center);
            RunFrames(1);
        }
        ++swings;
        reachable += inReach;
        airborne += inReach && aloft;
        struck += inReach && strikes > before;
        // Healed after each swing, so that the slime lasts for all fifty.
        boss.StatsController().UpdateHealth(boss.StatsController().MaxHealth());
    }
    // Without a reachable swing at a slime in the air the next check would prove nothing about
    // jumping.
    EXPECT_GT(airborne, 0);
    // Both counts take in just the swings that stayed in reach, so equality means that none of
    // those missed. The last check adds that a swing strikes no more than once on average.
    EXPECT_EQ(struck, reachable);
    EXPECT_LE(strikes, swings);
}

} // namespace

} // namespace Quorvale::Testing
