/*
 * Plays out weapon and combat cases in a live test world, each scenario a coroutine that waits on
 * game time between its steps. Each starts with CreateWorld, whose defaults supply the bow and
 * switch creature spawning off, so the creatures counted later are those the scenario spawned
 * itself. It then gives items or spawns a creature, acts through the player's controller, sleeps
 * while the game reacts, checks the outcome and ends with Finish.
 */
#include "core/pools/PoolManager.h"
#include "creatures/projectiles/BaseProjectile.h"
#include "entities/views/EntityGO.h"
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

bool HasPoolOfItemViews()
{
    return GetMain().GetPoolManager().HasPool<EntityGO>(EntityId::Item);
}

// A pause must hold both the arrow's position and its remaining flight: it has to outlast 2 paused
// seconds, yet be gone 1 second after the game resumes. The handle is asked again after each wait,
// because the projectile may have been disposed meanwhile.
SCENARIO(DoneBugsTest_ArrowPause)
{
    co_await CreateWorld();
    const Engine::Handle<BaseProjectile> arrow =
        &BaseProjectile::Launch(GetMain(), GetPlayer(), ItemId::WoodenArrow, GetPlayer().GetBounds().center, 13, 0.5f);
    co_await Sleep(0.3f);
    Check(arrow.Get(), "projectile disposed");
    const Vector2i pausedAt = arrow->CurrentPosWorld();
    co_await PauseGame();

    co_await Sleep(2);
    Check(arrow.Get(), "projectile disposed");
    Log::Info("1: {}, 2: {}", pausedAt.ToString(), arrow->CurrentPosWorld().ToString());
    Check(arrow->CurrentPosWorld() == pausedAt, "Wrong position_1");
    ResumeGame();
    Check(arrow.Get(), "projectile disposed");
    co_await Sleep(1);
    Check(!arrow.Get(), "projectile not disposed");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BoomerangAfterReenter)
{
    co_await CreateWorld();
    Give(ItemId::WoodenBoomerang);
    co_await SelectSlot(FirstGift);
    Check(Controller().ThrowProjectile({1, 1}), "Shoot Failed");
    co_await Sleep(0.1f);
    // Shows that the throw did create the pool, without which the check after re-entry would pass
    // for nothing.
    Check(HasPoolOfItemViews(), "i > 0");
    co_await ReenterWorld();
    Check(!HasPoolOfItemViews(), "i == 0");
    co_await Finish();
}

SCENARIO(DoneBugsTest_Snowball)
{
    co_await CreateWorld();
    Give(ItemId::SnowballCannon);
    Give(ItemId::Snowball, 100);
    co_await SelectSlot(FirstGift);
    // Shots 0 to 3 go up to the right and 4 to 7 up to the left.
    for (int shot = 0; shot < 8; ++shot) {
        Controller().Shoot({shot < 4 ? 1 : -1, 1});
        co_await Sleep(0.3f);
    }
    co_await Sleep(5);
    // Emptiness is checked first, since front needs an element.
    Check(!DroppedItems().empty(), "No Drop");
    Check(DroppedItems().front() == ItemId::Snowball, "Snowball");
    co_await Finish();
}

SCENARIO(MainMechanicTest_ArrowDrop)
{
    co_await CreateWorld();
    Give(ItemId::WoodenArrow, 10);
    co_await SelectSlot(BowSlot);
    for (int shot = 0; shot < 10; ++shot) {
        Check(Controller().Shoot(Upwards), fmt::format("Didn't Shoot_{}", shot));
        co_await Sleep(0.5f);
    }
    co_await Sleep(5);
    // Ten checked shots use up the ten arrows given, so any arrow counted here has come back to
    // the player.
    Check(Count(ItemId::WoodenArrow) > 0, "wrong arrow count");
    co_await Finish();
}

// An arrow that ends its flight is left on the ground only now and then, so the archer is given time for many.
SCENARIO(MainMechanicTest_ArrowDropFromEntity)
{
    constexpr int MostSeconds = 60;
    co_await CreateWorld();
    co_await WearPlatinumArmor();
    co_await Sleep(1);
    Spawn(EntityId::SkeletonArcher, Near(5, 5));
    // The player is given no arrows, so the first one counted came from the archer. The count
    // starts at 2, so the check fails after the 59th one-second wait.
    for (int time = 2; Count(ItemId::WoodenArrow) == 0; ++time) {
        co_await Sleep(1);
        Check(time < MostSeconds, "Wrong time");
    }
    co_await Finish();
}

SCENARIO(MainMechanicTest_BowArrow)
{
    co_await CreateWorld();
    Give(ItemId::WoodenArrow);
    co_await SelectSlot(BowSlot);
    Check(Controller().Shoot(Rightwards), "didn't Shoot");
    co_await Sleep(2);
    Check(Count(ItemId::WoodenArrow) == 0, "Arrow in backpack");
    // The only arrow is spent, so a bow without ammunition must refuse the shot.
    Check(!Controller().Shoot(Rightwards), "Shoot");
    co_await Finish();
}

SCENARIO(DoneBugsTest_HitMobThroughTiles)
{
    co_await CreateWorld();
    Give(ItemId::GoldSpear, 100);
    DigShaft();
    DigTunnel(2);
    co_await WalkDownShaft();
    co_await Walk(Rightwards, 1);
    Spawn(EntityId::ZombieBald, Near(3, 0));
    co_await SelectSlot(FirstGift);
    Check(CountMobs({EntityBehavior::Hostile}) > 0, "no mobs");
    co_await HoldAttack(Vector2i(1, 1), 500);
    // Survival is the success here: the zombie must still be counted after the diagonal attacks.
    Check(CountMobs({EntityBehavior::Hostile}) == 1, "mobs");
    co_await Finish();
}

SCENARIO(MobTest_KillHostile)
{
    co_await CreateWorld();
    co_await ArmForSlimes();
    Spawn(EntityId::SlimeForest, Near(-1, 5));
    Check(CountMobs() > 0, "no mobs");
    co_await HoldAttack(Vector2i(2, 0), 100);
    Check(CountMobs() == 0, "mobs");
    co_await Finish();
}

SCENARIO(MainMechanicTest_ArmorProtection)
{
    co_await CreateWorld();
    co_await WearPlatinumArmor();
    co_await Sleep(1);
    Stats().UpdateHealth(-5);
    const float before = Stats().MaxHealth() - 5;
    Spawn(EntityId::SlimeDesert, Near(0, 5));
    // Any change of health ends the wait, healing too, which the check below then rejects.
    while (Stats().Health() == before)
        co_await Sleep(1);
    Log::Info("Health: {}", Stats().Health());
    // The armour must reduce the hit without cancelling it. With a maximum of 100, health starts
    // at 95 and must end strictly between 90 and 95.
    Check(before - 5 < Stats().Health() && Stats().Health() < before, "Wrong HP");
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
