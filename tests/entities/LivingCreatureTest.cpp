/*
 * Spawns creatures in a test world and follows them through chunk changes, damage, knockback,
 * death and reuse. Creatures and their views are pooled, so a dead one is parked and handed out
 * again, and the tests check that nothing of the old life remains. The view arrives only after the
 * spawn, which is why frames are run before it is used. Handles go stale at death, while a plain
 * pointer still reaches the parked creature.
 */
#include "catalogue/ItemSet.h"
#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "creatures/effects/IEffectManager.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/animation/Rig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "entities/EntitySettings.h"
#include "entities/views/ExplodingCorpseController.h"
#include "entities/views/HealthbarViewer.h"
#include "entities/views/LivingCreatureGO.h"
#include "items/drops/DropManager.h"
#include "rendering/particles/ParticlesGO.h"
#include "support/PlaygroundTest.h"
#include "ui/floating/FloatingCombatText.h"
#include "world/IChunk.h"
#include "world/records/PlayerData.h"

namespace Quorvale::Testing {
namespace {

class Creature : public PlaygroundTest {
protected:
    static void Hit(ILivingCreature& creature, float damage, float force = 0)
    {
        creature.ReceiveDamage(&Hero(), {1, 0}, DamageType::Player, damage, force);
    }
    // Needs a creature whose view has already arrived.
    static Engine::GameObject& ViewOf(ILivingCreature& creature)
    {
        return creature.GetLivingCreatureController().GetEntityGO()->GetGameObject();
    }
};

TEST_F(Creature, CrossingAChunkBorderAnnouncesCellChunkAndChunkletAndChangesLists)
{
    LivingCreature& pig = Dummy(EntityId::Pig, 1, 0);
    IChunk* first = pig.OccupiedChunk();
    // One string takes all three events, so the comparison checks their order and that each came
    // once.
    std::string events;
    pig.WorldPositionChanhged.Subscribe(pig, [&](auto&&...) { events += "cell "; });
    pig.ChunkPositionChanhged.Subscribe(pig, [&](auto&&...) { events += "chunk "; });
    pig.ChunkletPositionChanhged.Subscribe(pig, [&](auto&&...) { events += "chunklet"; });

    pig.SetTrPosition({static_cast<float>(first->WorldPos().x) - 0.6f, pig.TrPosition().y});
    RunFrames(2);
    EXPECT_EQ(events, "cell chunk chunklet");
    EXPECT_TRUE(first->Entities().empty());
    EXPECT_EQ(first->LeftNeighbor()->Entities().size(), 1u);
}

TEST_F(Creature, DefenceTakesHalfItsValueButEveryHitCostsAPointAndShowsTheBar)
{
    LivingCreature& zombie = Dummy(EntityId::ZombieForest, 8, 0);
    zombie.GetLivingCreatureData().defense = 10;
    const float full = zombie.StatsController().Health();
    EXPECT_FALSE(ViewOf(zombie).GetComponentInChildren<HealthbarViewer>(Engine::Search::ActiveOnly));

    Hit(zombie, 12);
    Hit(zombie, 0);
    // Defence 10 takes off 5, so 12 costs 7; a hit of 0 still costs 1, and the bar shows the
    // remaining full - 8.
    EXPECT_EQ(zombie.StatsController().Health(), full - 7 - 1);
    const auto* bar = ViewOf(zombie).GetComponentInChildren<HealthbarViewer>(Engine::Search::ActiveOnly);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->Fill(), (full - 8) / full);
}

TEST_F(Creature, TheHitsOfARayAddUpInOneNumberWhileThatIsShown)
{
    LivingCreature& zombie = Dummy(EntityId::ZombieForest, 8, 0);
    zombie.GetLivingCreatureData() = LivingCreatureData(EntityId::ZombieForest, 1000, 1000);
    // Returns the text shown after one more ray hit and checks that a single number is in use. 3
    // and 4 share it and show 7; after five seconds it has gone, so 2 starts afresh.
    const auto shownAfter = [&](float damage) {
        zombie.ReceiveDamage(nullptr, {1, 0}, DamageType::Ray, damage, 0);
        EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<FloatingCombatText>(), 1);
        const auto* label = Engine::FindObjectOfType<FloatingCombatText>();
        return label->GetGameObject().GetComponentInChildren<Engine::Ui::Text>()->GetText();
    };
    EXPECT_EQ(shownAfter(3), "3");
    EXPECT_EQ(shownAfter(4), "7");
    RunSeconds(5);
    EXPECT_EQ(shownAfter(2), "2");
}

TEST_F(Creature, AKnockbackThrowsItUpAndAwayAndThenGivesControlBack)
{
    LivingCreature& zombie = Dummy(EntityId::ZombieForest, 8, 0);
    MovementController& body = zombie.GetLivingCreatureController().GetMovementController();
    Hit(zombie, 1, 3);
    RunFrames(10);
    // The throw switches the movement controller off; it is still off after 10 frames and on again
    // by the 16th.
    EXPECT_FALSE(body.Enabled());
    RunFrames(6);
    EXPECT_TRUE(body.Enabled());
    EXPECT_GT(PlaceOf(zombie).x, 9);
}

TEST_F(Creature, AKillDropsLootIsCountedAndLeavesNothingToTheNextLife)
{
    LivingCreature* zombie = GetMain().GetSpawnManager().SpawnEntity(EntityId::ZombieForest, At(12, 0), true);
    const Engine::Handle<ILivingCreature> handle = zombie;
    RunFrames(3);
    zombie->GetEffectManager().Apply(*ItemSet::GetItem(ItemId::OnFire));
    ASSERT_TRUE(ViewOf(*zombie).GetComponentInChildren<ParticlesGO>());
    // Saved before the blow so that IsChanged below speaks of the kill.
    GetWorld().Save();
    RunFrames(3);
    IChunk& chunk = *zombie->OccupiedChunk();

    Hit(*zombie, 1000, 5);
    // The handle goes stale at once, but the object itself returns to its pool, so the pointer may
    // still be read, and the spawn further down must hand out the same one.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(chunk.Entities().empty());
    EXPECT_TRUE(chunk.IsChanged());
    EXPECT_FALSE(GetMain().GetDropManager().Items().empty());
    EXPECT_EQ(Hero().GetPlayerData().killedEntities[EntityId::ZombieForest], 1);

    RunSeconds(1.5f);
    EXPECT_EQ(zombie->TrPosition(), Vector2(-100, -100)) << "the dead are not knocked back";

    ASSERT_EQ(GetMain().GetSpawnManager().SpawnEntity(EntityId::ZombieForest, At(12, 0), false), zombie);
    RunFrames(6);
    EXPECT_EQ(zombie->StatsController().Health(), zombie->Settings().health.maxHealth);
    EXPECT_FALSE(ViewOf(*zombie).GetComponentInChildren<ParticlesGO>());
}

TEST_F(Creature, ACorpseFliesAwayFromTheBlowHangsInAPauseAndReturnsToItsPool)
{
    PoolManager& pools = GetMain().GetPoolManager();
    pools.Get<ExplodingCorpseController>()->StartExploding({1, 0}, {});
    EXPECT_EQ(pools.UsedObjects<ExplodingCorpseController>(), 0) << "one without parts";

    auto& corpse = *pools.Get<ExplodingCorpseController>();
    corpse.StartExploding({-1, 0}, Controller().GetEntityGO()->GetRig().Parts());
    const Engine::GameObject& piece = *corpse.GetGameObject().Children().front();
    const Vector2 start = piece.Position();
    GetMain().GetFrameEvents().Pause();
    // Longer than the 1.5 seconds that later suffice for the whole flight, so a timer that ran on
    // during the pause would have ended it.
    RunSeconds(2);
    EXPECT_EQ(piece.Position(), start);

    GetMain().GetFrameEvents().Unpause();
    RunSeconds(1.5f);
    EXPECT_LT(piece.Position().x, start.x);
    EXPECT_EQ(pools.UsedObjects<ExplodingCorpseController>(), 0);
}

TEST_F(Creature, LavaThatKillsItInTheMiddleOfAStepEndsTheStep)
{
    Put({6, 0}, {12, 0}, ItemId::Stone);
    Put({7, 0}, {11, 0}, ItemId::Air);
    Put({7, 0}, {11, 0}, ItemId::Lava);
    LivingCreature* rabbit = GetMain().GetSpawnManager().SpawnEntity(EntityId::Rabbit, At(9, 6), false);
    // Steps of a fifteenth of a second are coarse, and the loop stops at the death so that the
    // checks see what the deadly step left behind. Had that step gone on after the disposal, it
    // could have moved the parked body or marked it as in lava again.
    for (int frame = 0; frame < 30 && !rabbit->Disposed(); ++frame)
        application->Step(1.0 / 15);

    ASSERT_TRUE(rabbit->Disposed());
    EXPECT_EQ(rabbit->TrPosition(), Vector2(-100, -100));
    EXPECT_FALSE(rabbit->GetLivingCreatureController().GetSurroundingController().IsInLava());
}

TEST_F(Creature, OneDisposedBeforeItsViewArrivesLeavesNoViewBehind)
{
    // Other views may be in use already, so the later count is compared with this one.
    const int views = GetMain().GetPoolManager().UsedObjects<EntityGO>();
    GetMain().GetSpawnManager().SpawnEntity(EntityId::Pig, At(9, 0), false)->Dispose();
    RunFrames(3);
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<EntityGO>(), views);
}

TEST_F(Creature, ReachesANarrowTargetUnlessABlockIsBetween)
{
    const LivingCreatureController& controller = Dummy(EntityId::Pig, 0, 0).GetLivingCreatureController();
    const Bounds target{At(6, 0).ToVector2() + Vector2(0.5f, 0), {0.2f, 0.2f}};
    // Lies behind the target and must not matter; the block at 4 lies between.
    Put(12, 0, ItemId::Stone);
    EXPECT_TRUE(controller.CanReachTarget(target));
    Put(4, 0, ItemId::Stone);
    EXPECT_FALSE(controller.CanReachTarget(target));
}

} // namespace
} // namespace Quorvale::Testing
