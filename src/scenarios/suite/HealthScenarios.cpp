/*
 * Scenarios that hurt, kill, heal and respawn the player in a newly made world. They follow one
 * course: CreateWorld, then Give and SelectSlot where an item is needed, then the action, a wait
 * for the game to act on it, checks on Stats() or Here(), and Finish at the end. Respawn scenarios
 * read Here() straight after CreateWorld, because that cell is what later positions are compared
 * with.
 */
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// Waits 7 seconds after the call, so a position read after this routine is the one the player has
// settled at. BlocksOnRespawnPoint makes the call directly instead, because it checks the result
// at once.
Routine Resurrect()
{
    GetPlayer().Resurect();
    co_await Sleep(7);
}

// With the bed in hand.
Routine BuildAndUseBed(Vector2i bed)
{
    Check(Build(bed), "Failed to build");
    // The bed leaves the hand before the press, so that the click uses the bed instead of building
    // again.
    co_await SelectSlot(SwordSlot);
    Controller().OnClicked(bed.ToVector2());
    co_await Sleep(0.2f);
    Controller().OnRelease();
}

SCENARIO(DoneBugsTest_FallDamage)
{
    co_await CreateWorld();
    GetPlayer().Teleport(Near(0, 27));
    co_await Sleep(3);
    Check(!HasFullHealth(), fmt::format("wrong HP AR {}, ER <{}", Stats().Health(), Stats().MaxHealth()));
    co_await Finish();
}

SCENARIO(DoneBugsTest_FallInWater)
{
    co_await CreateWorld();
    Give(ItemId::WaterBucket, 100);
    co_await MakePool(FirstGift);
    GetPlayer().Teleport(Near(5, 30));
    co_await Sleep(5);
    Check(HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(MainMechanicTest_HitByFallDamage)
{
    co_await CreateWorld();
    GetPlayer().Teleport(Near(0, 27));
    // Ends as soon as damage shows. The limit is tested after each sleep whatever the health is,
    // so damage must show by the seventh: if health is still full then, seconds becomes 8 and the
    // check fails.
    for (int seconds = 1; HasFullHealth(); ++seconds) {
        co_await Sleep(1);
        Check(seconds <= 7, "Time exceeded");
    }
    Check(Stats().Health() < Stats().MaxHealth(), "Full hp");
    co_await Finish();
}

SCENARIO(MainMechanicTest_HitByAirSuffocationDamage)
{
    co_await CreateWorld();
    DigShaft();
    Give(ItemId::WaterBucket, 20);
    co_await SelectSlot(FirstGift);
    co_await Pour(Near(-3, -1), 11, 0.5f, "failed to build water_");
    co_await WalkTo(Leftwards, Near(-3, -3));
    co_await Sleep(1);
    for (int seconds = 1; HasFullHealth(); ++seconds) {
        co_await Sleep(1);
        // Here damage excuses a late second: with seconds at 26 the check still passes if health
        // dropped during that last sleep, and fails only if it is still full.
        Check(seconds <= 25 || !HasFullHealth(), "Full HP");
    }
    co_await Finish();
}

SCENARIO(MainMechanicTest_PlayerRegeneration)
{
    co_await CreateWorld();
    // UpdateHealth takes a change, not a new value. With a maximum of 100, for example, the change
    // is -99 and a full player is left with 1.
    Stats().UpdateHealth(1 - Stats().MaxHealth());
    for (int seconds = 1; Stats().Health() <= 10; ++seconds) {
        co_await Sleep(1);
        Log::Info("{}  seconds: {}", Stats().Health(), seconds);
    }
    Check(Stats().Health() >= 10, "Not full hp");
    co_await Finish();
}

// A tap on the world must not heal.
SCENARIO(DoneBugsTest_MushroomHeal)
{
    co_await CreateWorld();
    Give(ItemId::CopperPickaxe, 10);
    co_await SelectSlot(FirstGift);
    // Health has to be below full before the tap, otherwise healing could not be seen.
    Stats().UpdateHealth(-20);
    Controller().OnClicked(Near(5, 5).ToVector2());
    Controller().OnRelease();
    Check(!HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(DoneBugsTest_DieFromFireDamage)
{
    co_await CreateWorld();
    Give(ItemId::LavaBucket, 10);
    // Digs the five cells from Near(0, -1) down to Near(0, -5), so the player has a shaft
    // underneath when the lava comes.
    for (int depth = 0; depth < 5; ++depth)
        Check(Dig(Near(0, -1 - depth)), fmt::format("Destroy failed {}", depth));
    // Takes 75 off before the lava is poured, which leaves the burn little to do within the one
    // second allowed below.
    Stats().ReceiveDamage(75, nullptr, DamageType::None);
    co_await SelectSlot(FirstGift);
    Check(Build(Here()), "Build failed");
    co_await Sleep(1);
    Check(Stats().Health() <= 10, "Wrong HP");

    co_await CheckWindow("DeathMenu");
    // Nothing is pressed in the death menu: health must be full again after 5 seconds by itself.
    co_await Sleep(5);
    Check(HasFullHealth(), "Wrong HP after death");
    co_await Finish();
}

SCENARIO(MainMechanicTest_Respawn)
{
    co_await CreateWorld();
    const Vector2i spawnPosition = Here();
    co_await Walk(Rightwards, 2);
    co_await Resurrect();
    Check(Here() == spawnPosition, "Wrong position");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BlocksOnRespawnPoint)
{
    co_await CreateWorld();
    const Vector2i spawnPosition = Here();
    Give(ItemId::Wood, 10);
    co_await SelectSlot(FirstGift);
    co_await Walk(Rightwards, 1);
    // Covers the respawn cell and both its neighbours, at offsets -1, 0 and 1, after the player
    // has stepped aside.
    for (int i = 0; i < 3; ++i)
        Check(Build(spawnPosition + Vector2i(i - 1, 0), MoveDirection::Left), fmt::format("Build failed_{}", i));
    GetPlayer().Resurect();
    // There is no wait between Resurect and these checks, so the cells must be cleared within the
    // call itself.
    Check(TileAt(spawnPosition) == ItemId::Air, "No Air_2");
    Check(TileAt(spawnPosition + Vector2i::Right) == ItemId::Air, "No Air_3");
    co_await Finish(2);
}

SCENARIO(MainMechanicTest_UseBed)
{
    co_await CreateWorld();
    const Vector2i spawnPosition = Here();
    Give(ItemId::Bed);
    co_await SelectSlot(FirstGift);
    co_await BuildAndUseBed(Near(7, -1));
    co_await CheckWindow("AlertTextBack");
    co_await Walk(Rightwards, 2);
    co_await Resurrect();
    // Only shows that the bed changed the respawn point. It does not compare the position with the
    // bed's own cell.
    Check(Here() != spawnPosition, "Wrong position");
    co_await Finish();
}

SCENARIO(MainMechanicTest_DestroyBed)
{
    constexpr Vector2i Bed{2122, 957};
    co_await CreateWorld();
    const Vector2i spawnPosition = Here();
    Give(ItemId::Bed);
    co_await SelectSlot(FirstGift);
    co_await WalkTo(Rightwards, Near(12, 0));
    co_await Sleep(2);
    co_await BuildAndUseBed(Bed);
    co_await Walk(Rightwards, 2);
    co_await Resurrect();

    co_await SelectSlot(PickaxeSlot);
    Check(Dig(Bed), "Destroy failed");
    co_await Sleep(1);
    // The second respawn, with the bed gone, must fall back to the cell noted at the start. The
    // first was made while the bed still stood.
    co_await Resurrect();
    Check(Here() == spawnPosition, "Wrong Position");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
