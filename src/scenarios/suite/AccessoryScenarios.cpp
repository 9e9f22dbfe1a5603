/*
 * Plays the real game to check what rings and the umbrella do for the player. The scenarios share
 * one course: create a world, give the item, use it, compare health, height or time, and finish.
 * Where an effect could pass unnoticed, the same action is first played without the item as a
 * measure. The routines at the top hand their results back through reference parameters.
 */
#include "creatures/effects/IEffectManager.h"
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// The shortest press: one frame.
Routine TapJump()
{
    // The smallest positive normal float, a duration that any frame exceeds.
    return Walk(Upwards, std::numeric_limits<float>::min());
}

// Jumps, tries again at the top, and notes the highest row until the player is down.
Routine JumpTwice(int& peak)
{
    const int ground = Here().y;
    peak = ground;
    co_await TapJump();
    co_await Sleep(0.2f);
    for (bool triedAgain = false; Here().y != ground;) {
        Log::Info("{}", Here().y);
        // A row no higher than the peak means that the rise is over. With readings of 3, 4 and 4
        // rows above the ground, the third one triggers the tap; std::exchange lets that happen
        // only once.
        if (Here().y <= peak && !std::exchange(triedAgain, true))
            co_await TapJump();
        peak = std::max(peak, Here().y);
        co_await Sleep(0.1f);
    }
}

Routine WaitForLanding(Vector2i ground)
{
    // Both coordinates must match, so the player has to come down on the very cell it left.
    while (Here() != ground)
        co_await Sleep(0.5f);
}

// Leaves out the first second.
Routine TimeFall(float& seconds)
{
    const Vector2i ground = Here();
    GetPlayer().Teleport(Near(0, 24));
    co_await Sleep(1);
    // Adds to what the caller passed in, which should therefore start at 0. The steps of 0.1
    // seconds limit how finely two falls can be told apart.
    for (; Here() != ground; seconds += 0.1f)
        co_await Sleep(0.1f);
}

SCENARIO(AccessoriesTest_DoubleJumpRing)
{
    co_await CreateWorld();
    Give(ItemId::DoubleJumpRingCommon);
    Log::Info("onmoved{:_>83}", 1);
    int peakWithout = 0;
    // The same double tap without the ring gives the height to beat.
    co_await JumpTwice(peakWithout);
    co_await Sleep(1);

    co_await Equip(ItemId::DoubleJumpRingCommon);
    Log::Info("onmoved{:_>67}", 2);
    int peakWithRing = 0;
    co_await JumpTwice(peakWithRing);
    Check(peakWithRing > peakWithout, "The second jump is no higher");
    co_await Sleep(5);
    co_await Finish();
}

SCENARIO(AccessoriesTest_InvisibleRing)
{
    co_await CreateWorld();
    Spawn(EntityId::ZombieBride, Near(13, 0));
    co_await Sleep(4);
    // Shows that the creature does hurt an unprotected player from this distance; without that,
    // the later check for full health would prove nothing.
    Check(!HasFullHealth(), "Wrong HP");
    co_await ReenterWorld(10);

    Stats().UpdateHealth(120);
    Log::Info("{}", Stats().Health());
    Give(ItemId::InvisibleRingLegendary);
    co_await Equip(ItemId::InvisibleRingLegendary);
    co_await Sleep(1);
    Spawn(EntityId::ZombieBride, Near(13, 0));
    co_await Sleep(5);
    // The creature was put at the same distance and given a second longer, yet the ring must have
    // kept the player unhurt.
    Check(HasFullHealth(), "Wrong HP");

    // Going closer must still cost health, so the ring may not protect at every distance.
    co_await WalkTo(Rightwards, Near(7, 0));
    co_await Sleep(3);
    Check(!HasFullHealth(), "Not full HP");
    co_await Finish();
}

SCENARIO(AccessoriesTest_RegenerationRing)
{
    co_await CreateWorld();
    Give(ItemId::RegenerationRingCommon);
    // Read before the ring is put on, so the check needs no fixed number.
    const float before = GetPlayer().GetEffectManager().RegenerationValue();
    co_await Equip(ItemId::RegenerationRingCommon);
    Check(GetPlayer().GetEffectManager().RegenerationValue() > before, "Wrong RegenerationValue");
    co_await Finish();
}

SCENARIO(DoneBugsTest_FallWithRingOfRegen)
{
    co_await CreateWorld();
    Give(ItemId::RegenerationRingLegendary, 10);
    co_await Equip(ItemId::RegenerationRingLegendary);
    GetPlayer().Teleport(Near(0, 30));
    co_await Sleep(5);
    // The ring may not make up for the damage of the fall within these five seconds.
    Check(!HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(AccessoriesTest_Umbrella)
{
    co_await CreateWorld();
    const Vector2i ground = Here();
    Give(ItemId::Umbrella);
    co_await SelectSlot(FirstGift);
    GetPlayer().Teleport(Near(0, 36));
    co_await Sleep(3);
    co_await WaitForLanding(ground);
    Check(HasFullHealth(), "Wrong HP");

    // It may as well be opened on the way down.
    co_await SelectSlot(BowSlot);
    // This fall starts with the bow's slot selected, and the umbrella's slot follows half a second
    // later.
    GetPlayer().Teleport(Near(0, 36));
    co_await Sleep(0.5f);
    co_await SelectSlot(FirstGift);
    co_await WaitForLanding(ground);
    Check(HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(AccessoriesTest_UmbrellaSpeed)
{
    co_await CreateWorld();
    Give(ItemId::Umbrella);
    float falling = 0;
    // The umbrella is already owned but its slot isn't selected yet, so this is the plain fall.
    co_await TimeFall(falling);
    co_await SelectSlot(FirstGift);
    float gliding = 0;
    co_await TimeFall(gliding);
    Log::Info("{}1: {}", falling, gliding);
    // Both falls start 24 cells up, so the longer time means the slower descent.
    Check(falling < gliding, "wrong time");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
