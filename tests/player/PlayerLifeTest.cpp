/*
 * Follows the player through damage, rest, death, teleports, equipment and saving, and ends with
 * the experience formulas. Most tests set the stats or the world data directly, cause one event
 * and compare the numbers that come out. Where just the passing of time counts, the stats are
 * ticked by hand at 20 ticks a second instead of running frames. The players loaded from a save
 * come last: one must return unchanged, and one from a damaged file must still be fit to play.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/animation/Animator.h"
#include "persistence/players/PlayerSerializer.h"
#include "player/ExperienceCalculator.h"
#include "player/views/PlayerGO.h"
#include "support/PlaygroundTest.h"
#include "ui/ILoadingScreen.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/hud/PlayerHud.h"
#include "world/IChunk.h"
#include "world/WorldData.h"

namespace Quorvale::Testing {
namespace {

class PlayerLife : public PlaygroundTest {
protected:
    // Restores the player first, so the result is the loss from this one hit and the calls do not
    // add up. The player is left wounded, which several tests use as their starting point: a loss
    // of 100 leaves 20 of 120.
    static float HealthLostTo(float damage, DamageType type = DamageType::Mob)
    {
        Stats().Restore();
        Hero().ReceiveDamage(nullptr, {1, 0}, type, damage, 0);
        return Stats().MaxHealth() - Stats().Health();
    }

    static void Wear(ItemId id) { Hero().GetArmor()->EquipArmor(Give(id), false); }
    static HotbarViewer& Hotbar() { return Hero().GetPlayerHud()->GetHotbarViewer(); }
};

TEST_F(PlayerLife, DamageGoesByDifficultyAndDefence)
{
    struct Case {
        Difficulty difficulty;
        float defence;
        DamageType type;
        float lost;
    };
    // The numbers fit half the defence being taken off, with at least 1 left, and the difficulty
    // applied last: (10 - 2) * 1.2 is 9.6, and a defence of 30 leaves 1 * 1.2 or 1 * 0.8. The fall
    // costs 10 - 2 = 8, without the factor for difficulty.
    for (const Case& hit : {Case{Difficulty::Hard, 4, DamageType::Mob, 9.6f},
                            {Difficulty::Hard, 30, DamageType::Mob, 1.2f},
                            {Difficulty::Easy, 30, DamageType::Mob, 0.8f},
                            {Difficulty::Hard, 4, DamageType::Falling, 8}}) {
        GetWorld().GetWorldData().difficulty = hit.difficulty;
        Hero().GetPlayerData().defense = hit.defence;
        EXPECT_NEAR(HealthLostTo(10, hit.type), hit.lost, 0.001f);
    }

    GetWorld().GetWorldData().isTutorial = true;
    EXPECT_EQ(HealthLostTo(10), 0);
    GetWorld().GetWorldData().isTutorial = false;
    Hero().SetImmortality(true);
    EXPECT_EQ(HealthLostTo(10), 0);
}

TEST_F(PlayerLife, AFallHurtsBeyondTwentyFiveTilesUnlessItIsCutShort)
{
    const auto fallFrom = [&](int height) {
        Stats().Restore();
        Hero().Teleport(At(0, height));
        // Long enough for each of these falls to end on the floor before health is read.
        RunSeconds(3);
        return Stats().MaxHealth() - Stats().Health();
    };
    EXPECT_EQ(fallFrom(25), 0);
    EXPECT_NEAR(fallFrom(31), 50, 10);

    // The teleport to the ground interrupts a fall of far more than 25 tiles, and the height
    // already lost must not be charged on landing.
    MoveTo(0, 100);
    EXPECT_EQ(fallFrom(0), 0) << "teleported in mid-fall";
    Wield(ItemId::Umbrella);
    EXPECT_EQ(fallFrom(31), 0);
}

TEST_F(PlayerLife, BreathLastsTwentyTwoSecondsAndComesBackAtOnce)
{
    // A stone box two cells wide and four high inside, filled with water, keeps the player under.
    Put({-1, 0}, {2, 4}, ItemId::Stone);
    Put({0, 0}, {1, 3}, ItemId::Air);
    Put({0, 0}, {1, 3}, ItemId::Water);
    RunSeconds(22.1f);
    EXPECT_EQ(Stats().Oxygen(), 0);
    EXPECT_EQ(Stats().Health(), 120);
    RunSeconds(1);
    // Out of breath, the player loses 4.25 points four times a second, so about 103 of 120 are
    // left.
    EXPECT_NEAR(Stats().Health(), 120 - 4 * 4.25f, 1);

    MoveTo(8, 0);
    EXPECT_EQ(Stats().Oxygen(), 10);
}

TEST_F(PlayerLife, HealthAndManaReturnWithRestAndAHitStartsTheWaitAgain)
{
    const auto rest = [](int seconds) {
        const float before = Stats().Health();
        // The stats are ticked directly, so no frame runs and nothing else in the world can
        // disturb the count.
        for (int tick = 0; tick < seconds * 20; ++tick)
            Stats().Tick(tick);
        return Stats().Health() - before;
    };
    HealthLostTo(100);
    // A long rest first brings the rate to the one measured next, a point a second.
    rest(60);
    EXPECT_EQ(rest(10), 10);
    // One more hit, however small, puts the player back to the start: four seconds of rest then
    // bring nothing.
    Hero().ReceiveDamage(nullptr, {}, DamageType::Mob, 1, 0);
    EXPECT_EQ(rest(4), 0);

    Stats().UpdateMana(-20);
    Stats().OnSpellCasted();
    rest(4);
    EXPECT_EQ(Stats().Mana(), 0);
    rest(25);
    EXPECT_EQ(Stats().Mana(), 20);
}

// At 180 points, the seventh step of rest and on fire the rate is -3.5 before the rounding, which single precision
// makes -3.4999998.
TEST_F(PlayerLife, TheRateOfRestRoundsAHalfAwayFromZero)
{
    // Adds the difference to the present maximum, so it ends at 180 whatever it was before.
    Stats().IncreaseMaxHealth(180 - Stats().MaxHealth());
    HealthLostTo(100);
    // At 20 ticks a second these are 42.5 seconds of rest.
    for (int tick = 0; tick < 850; ++tick)
        Stats().Tick(tick);
    Hero().GetEffectManager().Apply(*ItemSet::GetItem(ItemId::OnFire));
    EXPECT_EQ(Stats().RegenerationRate(), -2);
}

TEST_F(PlayerLife, DeathCostsHalfTheCoinsInStacksThatCanBePickedUpAndEndsAtTheRespawnPoint)
{
    const int stack = ItemSet::GetItem(ItemId::GoldenCoin)->MaxStackCount();
    // With an odd number the extra coin stays with the player: of 2 * stack + 7, stack + 4 are
    // kept and stack + 3 dropped. The dropped coins are more than one stack holds, so they must
    // lie in two heaps.
    Give(ItemId::GoldenCoin, 2 * stack + 7);
    HealthLostTo(1000);

    EXPECT_EQ(Count(ItemId::GoldenCoin), stack + 4);
    EXPECT_EQ(OnTheGround(ItemId::GoldenCoin), stack + 3);
    EXPECT_EQ(GetMain().GetDropManager().Items().size(), 2u);

    ASSERT_TRUE(RunUntil([] { return Stats().IsAlive(); }, 6));
    RunSeconds(1);
    EXPECT_EQ(Stats().Health(), 120);
    EXPECT_EQ(Hero().CurrentPosWorld().x, Spawn.x);
    const float before = Place().x;
    // Being alive is not enough; the player must obey the controls again too.
    Steer({1, 0}, 0.2f);
    EXPECT_GT(Place().x, before + 1);
}

TEST_F(PlayerLife, ATeleportLiftsTheLoadingScreenEvenAtTheEndsOfTheWorld)
{
    // A flying player stays at the point of arrival, so the position can be compared exactly even
    // after several frames.
    Hero().SetFly(true);
    int teleports = 0;
    Hero().Teleported.Subscribe(Hero(), [&] { ++teleports; });
    // Goes close to both ends of the world, where there is less of it on one side of the player.
    for (const int x : {2210, 5, 40, 4180, 2112}) {
        teleports = 0;
        Hero().Teleport({x, 1000});
        ASSERT_TRUE(RunUntil([&] { return teleports > 0 && !GetMain().GetLoadingScreen().IsShown(); }, 5)) << x;
        EXPECT_EQ(teleports, 1);
        EXPECT_EQ(Hero().CurrentPosWorld(), Vector2i(x, 1000));
        EXPECT_TRUE(Hero().OccupiedChunk());
    }
}

TEST_F(PlayerLife, TheLoadedChunksFollowThePlayer)
{
    Hero().SetFly(true);
    MoveTo(0, 3);
    Steer({1, 0}, 5);
    const auto chunks = GetWorld().Chunks();
    ASSERT_EQ(chunks.size(), 5u);
    // Five chunks are loaded and the player's is the middle one, now 96 cells, or three chunks of
    // 32, further right.
    EXPECT_EQ(chunks[2]->WorldPos().x, 2112 + 96);
    EXPECT_EQ(chunks[2], Hero().OccupiedChunk());
}

TEST_F(PlayerLife, ABiomeHoldsForOneStepBackOverItsBorder)
{
    Hero().SetFly(true);
    Put({70, 10}, {79, 19}, ItemId::JungleGrassBlock); // two chunks to the right
    // The order matters. Position 0 is forest on the way there but still jungle on the way back,
    // and the change to forest comes one chunk later.
    for (const auto& [x, biome] :
         {std::pair{0, BiomeId::Forest}, {32, BiomeId::Jungle}, {0, BiomeId::Jungle}, {-32, BiomeId::Forest}}) {
        PutPlayerAt({x, 3});
        EXPECT_EQ(Hero().GetBiomeId(), biome) << x;
    }
}

TEST_F(PlayerLife, OneTeleportedIntoTheAirIsSeenToFall)
{
    const Engine::Animator& animator = Controller().GetPlayerGO()->ModelAnimator();
    MoveTo(0, 10);
    EXPECT_EQ(animator.CurrentState(0).clip, "fall");
    RunSeconds(1);
    EXPECT_EQ(animator.CurrentState(0).clip, "idle");
}

TEST_F(PlayerLife, ArmourMovesBetweenBackpackAndBodyOnePieceAtATime)
{
    // One helmet of the three is worn and two go back to the backpack. They become three when the
    // copper one takes its place, which also breaks up the set.
    Hero().GetArmor()->EquipArmor(Give(ItemId::WoodenHelmet, 3), false);
    Wear(ItemId::WoodenChestplate);
    EXPECT_EQ(Stats().Defence(), 2);
    Wear(ItemId::WoodenBoots);
    EXPECT_EQ(Stats().Defence(), 4) << "with the set's bonus";
    EXPECT_EQ(Count(ItemId::WoodenHelmet), 2);

    Wear(ItemId::CopperHelmet);
    EXPECT_EQ(Count(ItemId::WoodenHelmet), 3);
    EXPECT_FALSE(Stats().ArmorSetEquiped());

    // Fills every free slot, so the helmet taken off finds no room and has to fall to the ground.
    while (Give(ItemId::WoodenSword)) {
    }
    Hero().GetArmor()->Disarm(Hero().GetArmor()->ArmorItems()[0]);
    EXPECT_EQ(OnTheGround(ItemId::CopperHelmet), 1);
}

TEST_F(PlayerLife, AnAccessoryReplacesOneOfItsTypeAndASixthTheFirst)
{
    using enum ItemId;
    IAccessory& slots = *Hero().GetAccessory();
    // The legendary ring takes over the common one's slot 1. Five slots are then full, and the
    // invisible ring, as the sixth type, pushes the attack ring out of slot 0. Both displaced
    // rings return to the backpack, and the attack bonus goes with its ring.
    for (const ItemId id : {AttackRingCommon, DefenceRingCommon, DefenceRingLegendary, HealthRingCommon,
                            MoveSpeedBootsCommon, RegenerationRingCommon, InvisibleRingCommon})
        slots.EquipAccessory(Give(id), false);

    EXPECT_EQ(slots.AccessoryItems()[0]->GetItemId(), InvisibleRingCommon);
    EXPECT_EQ(slots.AccessoryItems()[1]->GetItemId(), DefenceRingLegendary);
    EXPECT_EQ(Count(AttackRingCommon) + Count(DefenceRingCommon), 2);
    EXPECT_EQ(Stats().Attack(), 0);
}

TEST_F(PlayerLife, ATappedPotionIsDrunkAndTheHotbarGoesBack)
{
    Give(ItemId::WoodenSword);
    const ItemPtr potion = Give(ItemId::LesserHealingPotion);
    // Leaves 20 of 120, so more than 40 afterwards means that the potion gave over 20.
    HealthLostTo(100);
    Hotbar().SelectSlot(1);
    // Raises the event that a tap on the potion's slot would send, after which the selection must
    // fall back to the sword in slot 0.
    Hotbar().SlotSelected.Raise(potion, true);
    RunFrames(7);

    EXPECT_GT(Stats().Health(), 40);
    EXPECT_EQ(Count(ItemId::LesserHealingPotion), 0);
    EXPECT_EQ(Hotbar().SelectedSlot(), 0);
}

TEST_F(PlayerLife, NoPotionIsDrunkWhileTheBackpackIsOpen)
{
    const ItemPtr potion = Give(ItemId::ObsidianSkinPotion);
    Pack().SetIsOpened(true);
    // A refusal must also leave the potion in the backpack, or it would be lost without effect.
    EXPECT_FALSE(Hero().ApplyPotion(potion));
    EXPECT_FALSE(Hero().GetEffectManager().HasEffect(BuffId::ObsidianSkin));
    EXPECT_EQ(Count(ItemId::ObsidianSkinPotion), 1);

    Pack().SetIsOpened(false);
    EXPECT_TRUE(Hero().ApplyPotion(potion));
    EXPECT_EQ(Count(ItemId::ObsidianSkinPotion), 0);
}

TEST_F(PlayerLife, EverythingCarriedAndWornOutlastsLeavingTheWorld)
{
    Wear(ItemId::CopperChestplate);
    Hero().GetAccessory()->EquipAccessory(Give(ItemId::HealthRingCommon), false);
    Pack().AddItem(ItemSet::GetItem(ItemId::Torch), 17, OriginOfItem::Generated, 4);
    Hotbar().SelectSlot(4);
    Hero().ApplyPotion(Give(ItemId::ObsidianSkinPotion));
    Stats().Restore();
    const float defence = Stats().Defence();

    // The second round saves a player who was himself loaded, so something dropped or added twice
    // on loading shows up there.
    for (int visit = 0; visit < 2; ++visit) {
        LeaveWorld();
        EnterWorld();
        EXPECT_EQ(Hero().CurrentPosWorld(), Origin);
        // The basic 120 and 10 from the health ring, which must count once and not again on each
        // visit.
        EXPECT_EQ(Stats().MaxHealth(), 130);
        EXPECT_EQ(Stats().Health(), 130);
        EXPECT_EQ(Stats().Defence(), defence);
        EXPECT_TRUE(Hero().GetEffectManager().HasEffect(BuffId::ObsidianSkin));
        ASSERT_TRUE(Hero().ItemInHand());
        EXPECT_EQ(Hero().ItemInHand()->StackCount(), 17);
    }
}

using DamagedPlayerFile = MenuTest;

TEST_F(DamagedPlayerFile, StillGivesAPlayerWhoCanPlay)
{
    PlayerData data = PlayerData::CreateNew("Broken");
    data.isNew = false;
    // Each value is one that no healthy player has: health that is not a number, an enormous
    // maximum, no mana, a selected slot of 99 and dirt worn as armour and accessory.
    data.health = std::numeric_limits<float>::quiet_NaN();
    data.maxHealth = 1e30f;
    data.maxMana = 0;
    data.selectedId = 99;
    data.armorIds[0] = data.accessoryIds[0] = ItemId::Dirt;
    // One slot number is far too high and two stacks claim slot 0, yet all three must be found in
    // the backpack with their full counts.
    data.inventoryItems = {{ItemId::Dirt, 5, 200}, {ItemId::Stone, 6, 0}, {ItemId::Sand, 7, 0}};
    PlayerSerializer::Serialize(data);
    EnterWorld();

    const PlayerStatsController& stats = GetPlayer().GetPlayerStatsController();
    EXPECT_EQ(stats.Health(), 600);
    EXPECT_EQ(stats.MaxMana(), 20);
    EXPECT_FALSE(GetPlayer().GetArmor()->ArmorItems()[0] || GetPlayer().GetAccessory()->AccessoryItems()[0]);
    for (const ItemRecord& record : data.inventoryItems)
        EXPECT_EQ(GetPlayer().GetBackpack()->GetItemCount(record.itemId), record.stackCount);
}

TEST(Experience, TheFormulasAgreeAtEveryLevel)
{
    using namespace ExperienceCalculator;
    EXPECT_EQ(LevelToExp(17), TotalExp17);
    EXPECT_EQ(LevelToExp(32), TotalExp32);
    // The range passes both 17 and 32, whose totals are checked above, so a jump between formulas
    // would show.
    for (int level = 1; level < 60; ++level) {
        const int exp = LevelToExp(level);
        EXPECT_EQ(ExpToLevel(exp), level);
        // One point less must still belong to the level below, which makes LevelToExp the smallest
        // total for its level.
        EXPECT_EQ(ExpToLevel(exp - 1), level - 1);
        EXPECT_EQ(XpToNextLevelFromExp(exp), XpToNextLevelFromLevel(level));
    }
}

} // namespace
} // namespace Quorvale::Testing
