/*
 * Puts effects on the player by campfire, lava and potions, and checks them by their HUD icons,
 * the effect list, health and barred hotbar slots. Three starting routines set the stage, and the
 * scenes go on from there by walking, waiting or using the second gift. Selecting the slot of a
 * potion also drinks it, so the order of SelectSlot calls decides when an effect begins. Several
 * scenes leave and re-enter the world to see that an effect is still there.
 */
#include "catalogue/ids/BuffId.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// Has to stay above the four paths built from it, as these strings are set up in the order they
// are written.
const std::string Icons = "PlayerHUD(Clone)/AdvertisingContainer/TopRightSafeZone/EffectsWindow/";
const std::string CozyFire = Icons + "CozyFire";
const std::string ObsidianSkin = Icons + "ObsidianSkin";
const std::string OnFire = Icons + "OnFire";
const std::string PotionSickness = Icons + "PotionSickness";

// Plain auto drops a reference, so the caller gets a value of its own; ask again after a wait
// instead of keeping it.
auto Effects()
{
    return GetPlayer().GetEffectManager().Effects();
}

void CheckSlotIsBarred(int slot)
{
    SceneObjectIsActive(fmt::format("PlayerHUD(Clone)/AdvertisingContainer/HotbarViewer/HotbarItem_{}/Disabled", slot));
}

void CheckIsCozy(const std::string& icon = CozyFire)
{
    SceneObjectIsActive(icon);
    // Must come before the next line, since front() on an empty list is undefined. Only the first
    // effect is looked at.
    Check(!Effects().empty(), "buff is null");
    Check(Effects().front()->Properties().buffId == BuffId::CozyFire, "no buff");
}

// Expects healing items in both gift slots, as the sickness bars each of them.
void CheckIsSick()
{
    SceneObjectIsActive(PotionSickness);
    CheckSlotIsBarred(FirstGift);
    CheckSlotIsBarred(SecondGift);
}

Routine StartBesideCampfire()
{
    co_await CreateWorld();
    Give(ItemId::Campfire, 50);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(-2, 0), MoveDirection::Left), "Build Failed");
    CheckIsCozy();
}

// In a new world, with lava in the hollow to the right and 50 of the remedy as the second gift.
Routine StartNearLava(std::optional<ItemId> remedy)
{
    co_await CreateWorld();
    Give(ItemId::LavaBucket, 50);
    // Given after the lava, which makes it the second gift; with nullopt there is only the lava.
    if (remedy)
        Give(*remedy, 50);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(10, 1)), "Build Failed");
    co_await Sleep(1);
}

// Adds to what the caller passes in, so that has to start at 0. The time grows in half seconds,
// counted before each wait, and stays as it was if health is already full. The reference must
// outlive the routine, which holds as long as the caller awaits it at once.
Routine TimeHealing(float& seconds)
{
    GetPlayer().ReceiveDamage(nullptr, {0, 0}, DamageType::None, 10, 0);
    while (!HasFullHealth()) {
        seconds += 0.5f;
        Log::Info("{}HealthRegen: {}", seconds, Stats().RegenerationRate());
        co_await Sleep(0.5f);
    }
}

SCENARIO(BuffTest_Campfire)
{
    co_await StartBesideCampfire();
    co_await ReenterWorld(2);
    CheckIsCozy();
    co_await SelectSlot(PickaxeSlot);
    // The fire was built leftwards from (-2, 0), so this is another cell of the same campfire;
    // digging it ends the effect.
    Check(Dig(Near(-3, 0)), "Destroy Failed");
    co_await Sleep(1);
    Check(!IsActive(CozyFire), "CozyFire is active");
    Check(Effects().empty(), "buff");
    co_await Finish();
}

SCENARIO(BuffTest_CampfireBuildOnWater)
{
    co_await CreateWorld();
    Give(ItemId::Campfire, 50);
    Give(ItemId::WaterBucket, 50);
    DigPit(Near(5, -1), 3, 1, "Destroy failed");
    co_await SelectSlot(SecondGift);
    Check(Build(Near(5, -1)), "Build failed");
    co_await Sleep(2);
    co_await SelectSlot(FirstGift);
    // Water now fills the spot, and the campfire has to be refused there.
    Check(!Build(Near(5, -1)), "Build failed");
    co_await Finish();
}

UNMARKED_SCENARIO(BuffTest_CampfireDestroyWithWater)
{
    const std::string icon = "PlayerHUD(Clone)/AdvertisingContainer/EffectsWindow/CozyFire";
    co_await CreateWorld();
    Give(ItemId::Campfire, 50);
    Give(ItemId::WaterBucket, 50);
    co_await SelectSlot(FirstGift);
    Check(Build(Near(5, 0)), "Build Failed");
    CheckIsCozy(icon);
    co_await SelectSlot(SecondGift);
    Check(Build(Near(5, 3)), "Build Failed");
    co_await Sleep(3);
    Check(!IsActive(icon), "no null");
    Check(Effects().empty(), "buff");
    Check(TileAt(Near(5, 0)) == ItemId::Air, "Campfire");
    co_await Finish();
}

SCENARIO(BuffTest_CampfireGoAway)
{
    co_await StartBesideCampfire();
    // The campfire keeps burning; distance alone has to end the effect.
    GetPlayer().Teleport(Near(100, 0));
    co_await Sleep(5);
    Check(!IsActive(CozyFire), "Oops");
    Check(Effects().empty(), "buff");
    co_await Finish();
}

SCENARIO(BuffTest_CampfireRegeneration)
{
    co_await CreateWorld();
    Give(ItemId::Campfire, 50);
    float inTheCold = 0;
    co_await TimeHealing(inTheCold);

    DigPit(Near(0, -5), 3, 2, "Destroy failed");
    co_await SelectSlot(FirstGift);
    // The pit takes up the rows -5 and -6 below the player, and the fire goes on its floor. The
    // player need not move, so both timings are taken at the same place.
    Check(Build(Near(0, -6)), "Build Failed");
    Check(GetPlayer().GetEffectManager().HasEffect(BuffId::CozyFire), "Effect Cozy Fire is missing");
    float byTheFire = 0;
    co_await TimeHealing(byTheFire);
    // Times come in half seconds, so the fire must save at least one whole step: 5.0 against 4.5
    // passes, 5.0 against 5.0 does not.
    Check(inTheCold > byTheFire, "Wrong time");
    co_await Finish();
}

SCENARIO(DoneBugsTest_CampfireDoubleEffect)
{
    co_await CreateWorld();
    Give(ItemId::Campfire, 10);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6; ++column)
            Check(Dig(Near(column - 3, row - 3)), fmt::format("Destroy failed {}, {}", row, column));
    }
    co_await SelectSlot(FirstGift);
    // The room spans x from -3 to 2. One fire extends left from -1 and the other right from 0, so
    // they stand side by side without overlapping, and must still give a single effect.
    Check(Build(Near(-1, -3), MoveDirection::Left), "build failed 1");
    Check(Build(Near(0, -3)), "build failed 2");
    co_await Sleep(1);
    Check(Effects().size() == 1, "wrong count of effects");
    co_await Finish();
}

SCENARIO(BuffTest_ObsidianPotion)
{
    co_await StartNearLava(ItemId::ObsidianSkinPotion);
    co_await SelectSlot(SecondGift);
    Check(Count(ItemId::ObsidianSkinPotion) == 49, "Wrong amount of ObsidianSkinPotion");
    SceneObjectIsActive(ObsidianSkin);
    CheckSlotIsBarred(SecondGift);

    co_await Walk(Rightwards, 2);
    Check(!IsActive(OnFire), "OnFire");
    Check(HasFullHealth(), "Wrong HP");
    // The slot is barred while the effect lasts, so selecting it again must not drink a second
    // potion: 50 - 1 stays 49.
    co_await SelectSlot(SecondGift);
    Check(Count(ItemId::ObsidianSkinPotion) == 49, "Wrong amount of ObsidianSkinPotion");
    co_await ReenterWorld(2);
    SceneObjectIsActive(ObsidianSkin);
    co_await Finish();
}

SCENARIO(BuffTest_ObsidianPotionRemovesOnFire)
{
    co_await StartNearLava(ItemId::ObsidianSkinPotion);
    co_await Walk(Rightwards, 1);
    SceneObjectIsActive(OnFire);
    co_await SelectSlot(SecondGift);
    // No wait comes before this, so the potion has to put the fire out as it is drunk.
    SceneObjectIsActive(OnFire, false);
    co_await Finish();
}

SCENARIO(BuffTest_OnFire)
{
    co_await StartNearLava(std::nullopt);
    co_await Walk(Rightwards, 2);
    SceneObjectIsActive(OnFire);
    // Taken when the player is already burning, so the loss in the next two seconds is not mixed
    // up with the walk.
    const float health = Stats().Health();
    co_await Sleep(2);
    Check(Stats().Health() < health, "Wrong HP");
    co_await ReenterWorld(2);
    SceneObjectIsActive(OnFire);
    co_await Finish();
}

SCENARIO(BuffTest_OnFireWater)
{
    co_await StartNearLava(ItemId::WaterBucket);
    co_await Walk(Rightwards, 2);
    SceneObjectIsActive(OnFire);
    co_await SelectSlot(SecondGift);
    Check(Build(Near(0, 3)), "Build Failed");
    co_await Sleep(1);
    SceneObjectIsActive(OnFire, false);
    co_await Finish();
}

SCENARIO(BuffTest_PotionSickness)
{
    co_await CreateWorld();
    Give(ItemId::LesserHealingPotion, 50);
    Give(ItemId::Mushroom, 50);
    co_await SelectSlot(FirstGift);
    Check(Count(ItemId::LesserHealingPotion) == 49, "wrong amount of LesserHealingPotion");
    co_await Sleep(1);
    CheckIsSick();
    co_await SelectSlot(SecondGift);
    // The sickness from the potion must keep the mushroom from being eaten, so all 50 remain.
    Check(Count(ItemId::Mushroom) == 50, "wrong amount of Mushroom");
    co_await Sleep(1);
    co_await ReenterWorld(2);
    CheckIsSick();
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
