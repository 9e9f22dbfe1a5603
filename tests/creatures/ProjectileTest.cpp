/*
 * Launches arrows, bolts and boomerangs across the arena and checks where they end, whom they
 * strike and what they leave behind. Idle golems serve as targets and note their column in a
 * shared list when damaged, so the list gives both the order and the number of the strikes. Shots
 * are held by handles, because they may end at any frame. Angles are in degrees, with 0 to the
 * right, 90 up and 180 to the left.
 */
#include "creatures/Senses.h"
#include "creatures/kinds/PeacefulEntity.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "creatures/projectiles/Boomerang.h"
#include "items/drops/DropManager.h"
#include "support/ArenaTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {

namespace {

class Projectiles : public ArenaTest {
protected:
    // Kept idle so that it stays at its column, which is also the name it is recorded under.
    LivingCreature& Dummy(int x)
    {
        auto& dummy = dynamic_cast<PeacefulEntity&>(Add(EntityId::GolemSnow, {x, 0}));
        dummy.MakeIdle(true);
        dummy.StatsController().DamageReceived.Subscribe(dummy, [this, x](ILivingCreature* attacker, DamageType, bool) {
            struck.push_back(x);
            lastAttacker = attacker;
        });
        RunFrames(2);
        return dummy;
    }

    Engine::Handle<BaseProjectile> Shoot(ItemId ammo, float power, float angle, BaseProjectile::HitAction onHit = {})
    {
        return BaseProjectile::Launch(GetMain(), GetPlayer(), ammo, Center(GetPlayer()), power, angle,
                                      std::move(onHit));
    }

    std::vector<int> struck;
    ILivingCreature* lastAttacker = nullptr;
};

TEST_F(Projectiles, AnArrowPiercesAsManyAsItsKindAllowsAndHitsEachOnce)
{
    for (const int x : {4, 8, 12})
        Dummy(x);
    Shoot(ItemId::WoodenArrow, 20, 1);
    RunSeconds(1);
    // Three targets stand in line. The wooden arrow stops at the first, and the platinum one
    // passes through it and stops at the second. A double hit would show as a repeated column.
    EXPECT_EQ(struck, std::vector{4});
    struck.clear();
    Shoot(ItemId::PlatinumArrow, 20, 1);
    RunSeconds(1);
    EXPECT_EQ(struck, (std::vector{4, 8}));
    EXPECT_TRUE(hits.empty());
}

TEST_F(Projectiles, AStraightShotWaitsOutAPauseAndFizzlesAfterSixtyFourTiles)
{
    PutPlayerAt({30, 0});
    const float start = Center(GetPlayer()).x;
    // Stays empty unless the action runs, which it must do even for a shot that meets nobody.
    std::optional<Vector2> end;
    const auto bolt = Shoot(ItemId::Fire, 10, 180, [&](Vector2 position, ILivingCreature*) { end = position; });
    RunSeconds(0.5f);
    GetMain().GetFrameEvents().Pause();
    // The arena keeps running frames during the pause, so an equal position a second later shows
    // that the bolt itself was held.
    const Vector2 frozenAt = bolt->TrPosition();
    RunSeconds(1);
    EXPECT_EQ(bolt->TrPosition(), frozenAt);
    GetMain().GetFrameEvents().Unpause();
    ASSERT_TRUE(RunUntil([&] { return !bolt; }, 5));
    ASSERT_TRUE(end);
    // Fired leftwards from column 30, the bolt should end near column -34.
    EXPECT_NEAR(start - end->x, 64, 1);
}

// Turned by its flight otherwise, an arrow shot straight up comes down point first.
TEST_F(Projectiles, AShotStraightUpOrDownKeepsPointingThatWay)
{
    for (const float angle : {90.0f, -90.0f}) {
        const auto arrow = Shoot(ItemId::WoodenArrow, 5, angle);
        std::vector<float> headings;
        // A shot downwards soon meets the ground, so the handle is tested before the arrow is
        // read.
        while (arrow && headings.size() < 240) {
            headings.push_back(arrow->TrRotation());
            RunFrames(1);
        }
        EXPECT_THAT(headings, testing::Each(angle)) << angle;
    }
}

TEST_F(Projectiles, AShotOutlivesItsOwnerAndItsVictim)
{
    LivingCreature& archer = Add(EntityId::SkeletonArcher, {30, 0});
    Dummy(20);
    // Set to the archer beforehand, so that finding null later proves that the strike was
    // reported, and without its vanished owner.
    lastAttacker = &archer;
    BaseProjectile::Launch(GetMain(), archer, ItemId::Fire, Center(archer), 10, 180);
    archer.Dispose();
    RunSeconds(1);
    EXPECT_EQ(struck, std::vector{20});
    EXPECT_EQ(lastAttacker, nullptr);

    // The hit is found at once and dealt a frame later.
    LivingCreature& victim = Dummy(-10);
    const Engine::Handle shot = &BaseProjectile::Launch(GetMain(), GetPlayer(), ItemId::Fire, Center(victim), 1, 0);
    victim.Dispose();
    // Another golem may be given the pooled object of the victim. The pending hit must not pass to
    // it, so -30 may not appear in the list.
    Dummy(-30);
    RunSeconds(0.1f);
    EXPECT_EQ(struck, std::vector{20});
}

TEST_F(Projectiles, AboutHalfTheArrowsCanBePickedUpAgain)
{
    Lay({15, 0}, {16, 10}, Stone);
    int dropped = 0;
    for (int i = 0; i < 40; ++i) {
        const auto arrow = Shoot(ItemId::WoodenArrow, 20, 5);
        ASSERT_TRUE(RunUntil([&] { return !arrow; }, 2));
        // The sum is right only if one round's items are gone before the next.
        dropped += static_cast<int>(GetMain().GetDropManager().Items().size());
        ClearCreatures();
    }
    // With even chances the spread over 40 arrows is about 3.2, so a margin of 11 is some three
    // and a half times that.
    EXPECT_NEAR(dropped, 20, 11);
}

TEST_F(Projectiles, ABoomerangTurnsAtItsRangeAWallOrItsFirstVictim)
{
    const auto reach = [&] {
        const Vector2 start = Center(GetPlayer());
        const auto boomerang = Boomerang::Throw(GetMain(), GetPlayer(), ItemId::WoodenBoomerang, start, 10, 0);
        float furthest = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                furthest = std::max(furthest, boomerang->TrPosition().x - start.x);
                return boomerang->Disposed();
            },
            3));
        boomerang->Dispose();
        return furthest;
    };
    EXPECT_NEAR(reach(), 15, 1);
    // The obstacles come nearer from one throw to the next, so the earlier ones can stay.
    Lay({11, 0}, {11, 5}, Stone);
    EXPECT_NEAR(reach(), 9.5, 1);
    Dummy(5);
    EXPECT_NEAR(reach(), 4, 1.5);
    // Struck once on the way out, and not again as the boomerang comes back.
    EXPECT_EQ(struck, std::vector{5});
}

} // namespace

} // namespace Quorvale::Testing
