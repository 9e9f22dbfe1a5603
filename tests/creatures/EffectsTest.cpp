/*
 * Uses items and swaps accessories directly on the player's effect manager, then reads the outcome
 * from the player's stats, the active effects and the bonuses. Time passes only when a test runs
 * the arena for some seconds, so checks made straight after a use see its immediate result, and
 * later ones see what the ticks made of it. The fixture's short helpers all act on the one player
 * of the arena.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "creatures/Senses.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "player/PlayerStatsController.h"
#include "support/ArenaTest.h"

namespace Quorvale::Testing {

namespace {

class Effects : public ArenaTest {
protected:
    // The tests lower the player's health and let fire burn it, so it has to be mortal.
    Effects() { immortal = false; }

    IEffectManager& Manager() { return GetPlayer().GetEffectManager(); }
    PlayerStatsController& Stats() { return GetPlayer().GetPlayerStatsController(); }
    bool Use(ItemId id) { return Manager().Apply(*ItemSet::GetItem(id)); }
    // The manager is told of a swap, the old accessory first and the new one second. Null stands
    // for the empty side.
    void Wear(ItemId id) { Manager().OnAccessoryEquiped(nullptr, ItemSet::GetItem(id).get()); }
    void TakeOff(ItemId id) { Manager().OnAccessoryEquiped(ItemSet::GetItem(id).get(), nullptr); }
};

TEST_F(Effects, APotionHealsAndThenSickensAlsoThroughLeavingTheWorld)
{
    Stats().UpdateHealth(-100);
    EXPECT_TRUE(Use(ItemId::LesserHealingPotion));
    // With the 120 maximum that the accessory test counts from, a full player drops to 20, and the
    // potion brings back 50.
    EXPECT_EQ(Stats().Health(), 70);
    // Sickness bars another healing item, while a potion of a different sort is still accepted.
    EXPECT_FALSE(Use(ItemId::Mushroom));
    EXPECT_TRUE(Use(ItemId::ObsidianSkinPotion));

    RunSeconds(2);
    // The sickness began before the obsidian skin, so it is expected at the front of the list,
    // both here and after the return.
    const int ticksLeft = Manager().Effects().front()->Duration();
    LeaveWorld();
    EnterWorld();
    EXPECT_TRUE(Manager().HasEffect(BuffId::ObsidianSkin));
    EXPECT_FALSE(Use(ItemId::HealingPotion));
    EXPECT_NEAR(Manager().Effects().front()->Duration(), ticksLeft, 60);
    // Durations are turned into seconds at twenty ticks each, with one second to spare.
    EXPECT_TRUE(RunUntil([&] { return !Manager().HasEffect(BuffId::PotionSickness); }, ticksLeft / 20.0f + 1));
    EXPECT_TRUE(Use(ItemId::HealingPotion));
}

TEST_F(Effects, CrystalsRaiseTheMaximumUntilTheyAreOfNoUse)
{
    for (const auto& [crystal, uses] : {std::pair{ItemId::CrystalHeart, 6}, {ItemId::ManaCrystal, 9}}) {
        int used = 0;
        // The first refusal ends the count. The limit of 20 keeps the test finite if a crystal is
        // never refused.
        while (used < 20 && Use(crystal))
            ++used;
        EXPECT_EQ(used, uses) << EnumName(crystal);
    }
    // Six hearts lift the maximum from 120 to 300, which is 30 for each.
    EXPECT_EQ(Stats().MaxHealth(), 300);
    EXPECT_EQ(Stats().MaxMana(), 200);
}

TEST_F(Effects, FireHurtsUntilWaterOrObsidianSkinPutsItOut)
{
    EXPECT_TRUE(Use(ItemId::OnFire));
    Use(ItemId::OnFire);
    EXPECT_EQ(Manager().RegenerationBonus(), -8);
    RunSeconds(1);
    EXPECT_GT(HitsBy(DamageType::Debuff), 0);
    Lay({8, 0}, {14, 4}, Water);
    PutPlayerAt({10, 0});
    RunSeconds(0.2f);
    EXPECT_FALSE(Manager().HasEffect(BuffId::OnFire));

    // Off to dry ground, so that the pool cannot be what puts out the second fire.
    PutPlayerAt({-20, 0});
    Use(ItemId::OnFire);
    Use(ItemId::ObsidianSkinPotion);
    RunSeconds(0.2f);
    EXPECT_FALSE(Manager().HasEffect(BuffId::OnFire));
    EXPECT_EQ(Manager().RegenerationBonus(), 0);
}

TEST_F(Effects, OneJustEndedCanBeginAgainInTheSameTick)
{
    Use(ItemId::CozyFire);
    Manager().Remove(BuffId::CozyFire);
    // No frame runs between the removal and this use. The second that follows shows whether a late
    // clean-up of the first effect takes the new one with it, and the exact bonuses show whether
    // the first was undone.
    EXPECT_TRUE(Use(ItemId::CozyFire));
    RunSeconds(1);
    EXPECT_TRUE(Manager().HasEffect(BuffId::CozyFire));
    EXPECT_EQ(Manager().RegenerationBonus(), 1);
    EXPECT_FLOAT_EQ(Manager().BaseRegenerationFactor(), 1.1f);
}

TEST_F(Effects, ASummonsIsKeptWhenTheBossHasNowhereToAppear)
{
    EXPECT_TRUE(Use(ItemId::WyvernEgg));
    ASSERT_EQ(GetWorld().ContainsEntity(EntityId::Wyvern), 1);
    EXPECT_EQ(Creatures().front()->CurrentPosWorld(), GetPlayer().CurrentPosWorld() + Vector2i(10, 0));

    const Vector2i cell = GetPlayer().CurrentPosWorld();
    const Vector1i ahead(Helper::WorldToChunkPosition(cell).x + Constants::ChunkSizeX);
    // Three cells short of the next chunk, the place ten cells ahead lies seven cells inside the
    // chunk destroyed below.
    PutPlayerAt({ahead.x - 3 - At({0, 0}).x, 0});
    GetWorld().DestroyChunk(ahead);
    EXPECT_FALSE(Use(ItemId::SpiritInBottle));
}

TEST_F(Effects, ARecallPotionLeadsHome)
{
    const Vector2i home = GetWorld().GetWorldData().GetSpawnInfo(GetPlayer().PlayerId()).respawnPosition;
    PutPlayerAt({40, 0});
    EXPECT_TRUE(Use(ItemId::RecallPotion));
    EXPECT_TRUE(RunUntil([&] { return GetPlayer().CurrentPosWorld().x == home.x; }, 5));
}

TEST_F(Effects, EachAccessoryGivesItsBonusOnlyWhileWorn)
{
    // Each reader must give zero without the accessory and more with it. So the base of 120 is
    // taken from the health, and the chase multiplier, which shrinks, is taken from one.
    const std::pair<ItemId, std::function<float()>> bonuses[] = {
        {ItemId::AttackRingRare, [&] { return Manager().AttackBonus(); }},
        {ItemId::DefenceRingRare, [&] { return Manager().DefenceBonus(); }},
        {ItemId::RegenerationRingRare, [&] { return Manager().RegenerationValue(); }},
        {ItemId::MoveSpeedBootsRare, [&] { return Manager().MoveSpeedBonus(); }},
        {ItemId::HealthRingRare, [&] { return Stats().MaxHealth() - 120; }},
        {ItemId::InvisibleRingRare, [&] { return 1 - Manager().ChaseRangeMultiplier(); }},
        {ItemId::DoubleJumpRingRare, [&] { return Manager().IsDoubleJump() ? 1.0f : 0.0f; }},
    };
    for (const auto& [id, bonus] : bonuses) {
        Wear(id);
        // Worn twice and taken off once, the accessory must still count. The second removal has to
        // bring the bonus back to zero.
        Wear(id);
        TakeOff(id);
        EXPECT_GT(bonus(), 0) << EnumName(id);
        TakeOff(id);
        EXPECT_NEAR(bonus(), 0, 1e-5) << EnumName(id);
    }
}

} // namespace

} // namespace Quorvale::Testing
