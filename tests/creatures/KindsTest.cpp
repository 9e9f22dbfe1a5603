/*
 * Puts every kind of creature through one short life in the arena, then checks single behaviours
 * such as touching, fleeing, climbing and leaving at daybreak. The kinds come from the enum and
 * are shared out among twelve parameterised tests, which call the same routine for one kind after
 * another. That routine rebuilds the ground, waits for the creature to do what its settings
 * promise, lets it live out a minute and kills it. Creatures are watched through handles, which
 * turn empty once the creature is gone.
 */
#include "catalogue/Item.h"
#include "creatures/Senses.h"
#include "creatures/kinds/PeacefulEntity.h"
#include "engine/base/Time.h"
#include "items/drops/Drop.h"
#include "items/drops/DropManager.h"
#include "support/ArenaTest.h"

namespace Quorvale::Testing {

namespace {

// A new value of the enum joins by itself and then upsets the count of 87 checked below.
std::vector<EntityId> AllKinds()
{
    std::vector<EntityId> kinds;
    for (const EntityId id : EnumValues<EntityId>()) {
        if (id != EntityId::None && id != EntityId::Player && id != EntityId::Item && id != EntityId::Projectile)
            kinds.push_back(id);
    }
    return kinds;
}

class Kinds : public ArenaTest, public testing::WithParamInterface<int> {
protected:
    void LiveAndDie(EntityId id);
};

// Serves both as the number of test parameters and as the stride through the kinds. The two must
// agree, or kinds would be skipped or run twice.
constexpr int Groups = 12;

void Kinds::LiveAndDie(EntityId id)
{
    const EntitySettings& settings = GetMain().GetResourceManager().GetEntitySettings(id);
    const bool hostile =
        settings.behaviour.behavior == EntityBehavior::Hostile || settings.behaviour.behavior == EntityBehavior::Boss;
    Lay({-20, -8}, {20, -1}, Stone);
    // Laid anew for each kind, since several share one world and a walker may follow a swimmer
    // into what was its pool.
    Lay({-20, 0}, {20, 6}, settings.movement.isSwimming ? Water : Air);
    PutPlayerAt({0, 0});
    // Hits left from the kind before would end the wait below at once.
    hits.clear();

    const float birth = Engine::Time::Now();
    Engine::Handle creature = &Add(id, {7, settings.movement.isFlying || settings.movement.isSwimming ? 2 : 0});
    const Vector2 start = creature->TrPosition();
    bool moved = false;
    // A kind with ammunition must land a projectile, another hostile one must hit by touch or ray,
    // and the rest must move half a cell sideways. The movement is remembered, so wandering back
    // does not undo it. A vanished creature also ends the wait, and the assertion after it then
    // fails.
    const auto hasDoneItsPart = [&] {
        moved = moved || (creature && std::abs(creature->TrPosition().x - start.x) > 0.5f);
        const bool shoots = settings.attack.ammo != ItemId::Air;
        return !creature || (shoots    ? HitsBy(DamageType::Projectile) > 0
                             : hostile ? HitsBy(DamageType::Mob) + HitsBy(DamageType::Ray) > 0
                                       : moved);
    };
    EXPECT_TRUE(RunUntil(hasDoneItsPart, 60));
    ASSERT_TRUE(creature);
    if (!hostile) {
        EXPECT_EQ(HitsBy(DamageType::Mob), 0);
    }

    // One that strays out of the shown world is taken away.
    RunUntil([&] { return !creature || Engine::Time::Now() > birth + 60; }, 60);
    // By now the player may have been pushed about, and a creature that left is replaced so that
    // there is one to kill.
    PutPlayerAt({0, 0});
    if (!creature)
        creature = &Add(id, {7, 0});

    // Compared with the later count, as drops may already be lying about.
    const std::size_t dropsBefore = GetMain().GetDropManager().Items().size();
    creature->ReceiveDamage(nullptr, {1, 0}, DamageType::Blast, 1e6f, 1);
    // No frame runs after the blow, so the handle must already be empty, except for an NPC, which
    // survives even this much damage.
    EXPECT_EQ(bool(creature), settings.behaviour.behavior == EntityBehavior::NPC);
    if (hostile) {
        EXPECT_GT(GetMain().GetDropManager().Items().size(), dropsBefore);
    }
    // Takes away the surviving NPC and whatever else the kind brought, before the next one begins.
    ClearCreatures();
    RunSeconds(1);
}

TEST_P(Kinds, EachMovesOrHitsLivesAMinuteAndDiesWithItsLoot)
{
    // By day some hostile kinds leave the surface, which would cut their minute short.
    SetNight(true);
    // Or the player is knocked right out of the arena.
    Lay({-24, 0}, {-21, 25}, Stone);
    // Both walls stand outside the columns from -20 to 20 that are laid anew for each kind, so
    // they last for the whole test.
    Lay({21, 0}, {24, 25}, Stone);
    const std::vector<EntityId> kinds = AllKinds();
    ASSERT_EQ(kinds.size(), 87u);
    // With 87 kinds, parameters 0 to 2 get eight each and the other nine get seven. Parameter 2,
    // for example, ends on index 86, the last.
    for (std::size_t i = GetParam(); i < kinds.size(); i += Groups) {
        SCOPED_TRACE(EnumName(kinds[i]));
        LiveAndDie(kinds[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Kinds, testing::Range(0, Groups));

using Behaviour = ArenaTest;

TEST_F(Behaviour, ATouchHurtsOnceASecond)
{
    auto& zombie = dynamic_cast<PeacefulEntity&>(Add(EntityId::ZombieForest, {0, 0}));
    zombie.MakeIdle(true);
    // At sixty frames a second this is 2.5 seconds, with hits at about 0, 1 and 2.
    for (int frame = 0; frame < 150; ++frame) {
        // Set back onto the player before each frame, so that no push can break the contact.
        zombie.SetTrPosition(GetPlayer().TrPosition());
        RunFrames(1);
    }
    EXPECT_EQ(HitsBy(DamageType::Mob), 3);
}

TEST_F(Behaviour, ASlimeIsPeacefulByDayUntilItIsHit)
{
    LivingCreature& slime = Add(EntityId::SlimeSnow, {12, 0});
    RunSeconds(2);
    EXPECT_NEAR(slime.TrPosition().x, At({12, 0}).x, 0.1);
    slime.ReceiveDamage(&GetPlayer(), {1, 0}, DamageType::Player, 1, 0);
    EXPECT_TRUE(RunUntil([&] { return HitsBy(DamageType::Mob) > 0; }, 15));
}

TEST_F(Behaviour, AHurtAnimalRunsFromItsAttacker)
{
    LivingCreature& pig = Add(EntityId::Pig, {-3, 0});
    RunSeconds(0.5f);
    pig.ReceiveDamage(&GetPlayer(), {0, 0}, DamageType::Player, 1, 0);
    RunSeconds(3);
    // It stood to the player's left, so away means further left, here by more than five cells.
    EXPECT_LT(pig.CurrentPosWorld().x, At({-8, 0}).x);
}

TEST_F(Behaviour, AWalkerClimbsStepsAndAFlyerFindsAWayRoundAWall)
{
    Lay({5, 0}, {6, 1}, Stone);
    Add(EntityId::ZombieForest, {10, 0});
    EXPECT_TRUE(RunUntil([&] { return HitsBy(DamageType::Mob) > 0; }, 15));

    // Half the detours lead into the ground.
    PutPlayerAt({0, 0});
    hits.clear();
    Lay({5, 0}, {6, 4}, Stone);
    // If half the tries fail, 25 failures in a row come about once in 33 million runs.
    for (int attempt = 0; attempt < 25 && hits.empty(); ++attempt) {
        ClearCreatures();
        Add(EntityId::BatForest, {10, 1});
        RunUntil([&] { return !hits.empty(); }, 8);
    }
    EXPECT_FALSE(hits.empty());
}

TEST_F(Behaviour, DaybreakClearsTheSurfaceButSparesTheCorneredAndTheNextInThePool)
{
    SetNight(true);
    Lay({-14, 0}, {-9, 8}, Stone);
    // Hollows out a closed pocket in the stone, where the cornered zombie has no way to leave.
    Lay({-12, 0}, {-11, 2}, Air);
    const Engine::Handle free = &Add(EntityId::ZombieBald, {9, 0});
    const Engine::Handle cornered = &Add(EntityId::ZombieBald, {-12, 0});
    const Engine::Handle slime = &Add(EntityId::SlimeForest, {14, 0});
    LivingCreature& killed = Add(EntityId::ZombieNurse, {20, 0});
    Add(EntityId::MegaZombie, {25, 0});
    RunSeconds(0.5f);
    SetNight(false);
    RunSeconds(2);
    killed.Dispose();
    RunFrames(2);
    // Of the same kind as the one just disposed, so the pool may hand out the same object. The
    // departure begun for the old one must not carry off the new one.
    const Engine::Handle successor = &Add(EntityId::ZombieNurse, {-30, 0});
    RunSeconds(4);

    EXPECT_FALSE(free);
    EXPECT_FALSE(slime);
    EXPECT_TRUE(cornered);
    EXPECT_TRUE(successor);
    EXPECT_EQ(GetWorld().ContainsEntity(EntityId::MegaZombie), 0);
    // The boss must also be struck from the world's own record, not just from the creatures
    // present.
    EXPECT_FALSE(GetWorld().GetWorldData().HasBoss(EntityId::MegaZombie));
}

TEST_F(Behaviour, CreaturesMayBurnToDeathInTheMiddleOfTheirOwnStep)
{
    SetNight(true);
    Lay({4, -3}, {16, -1}, Lava);
    for (const EntityId id : {EntityId::Pig, EntityId::SlimeForest, EntityId::ZombieForest, EntityId::SkeletonArcher})
        Add(id, {10, 1});
    EXPECT_TRUE(RunUntil([&] { return Creatures().empty(); }, 10));
}

} // namespace

} // namespace Quorvale::Testing
