/*
 * Spawns creatures near the player and checks whether they hurt, split, vanish, wait or leave
 * things alone. Most scenes place a creature by an offset from the player, let time pass and then
 * read health, the number of creatures around or the tiles. Scenes that need the player to outlast
 * a long fight turn immortality on before the first spawn. The two helpers at the top serve the
 * scene that puts the creature kinds into the world one after another.
 */
#include "catalogue/TileSettings.h"
#include "creatures/kinds/HostileEntity.h"
#include "creatures/spawning/BossSpawner.h"
#include "creatures/spawning/ISpawnManager.h"
#include "player/Player.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/IBuildManager.h"
#include "world/records/PlayerData.h"

namespace Quorvale::Tests {
namespace {

// Leaves out the enum values that are no creatures, then sorts by name, so that the order does not
// hang on how the enum is numbered.
std::vector<EntityId> CreatureKindsByName()
{
    std::vector<EntityId> kinds;
    for (const EntityId id : EnumValues<EntityId>()) {
        if (id != EntityId::None && id != EntityId::Player && id != EntityId::Item && id != EntityId::Projectile)
            kinds.push_back(id);
    }
    std::ranges::sort(kinds, {}, [](EntityId id) { return EnumName(id); });
    return kinds;
}

// With a margin of two cells.
void ClearRoom(Vector2i corner, Vector2i size)
{
    const auto destroy = [](Vector2i cell) {
        GetMain().GetBuildManager().Destroy(nullptr, true, cell, true, true, ChunkletLayer::Main);
    };
    // For a creature of 1 by 2 cells this runs over x from -2 to 2 and y from -2 to 3, thirty
    // cells in all. Cells without a collider are passed over and keep what they hold.
    for (int x = -2; x < size.x + 2; ++x) {
        for (int y = -2; y < size.y + 2; ++y) {
            const Vector2i cell = corner + Vector2i(x, y);
            if (!CellAt(cell).GetTileSettings().IsCollider())
                continue;
            // A trunk standing on the cell is taken away before the ground under it.
            if (TileAt(cell + Vector2i::Up) == ItemId::WoodTreeBlock)
                destroy(cell + Vector2i::Up);
            destroy(cell);
        }
    }
}

SCENARIO(MobTest_Archer)
{
    co_await CreateWorld();
    Spawn(EntityId::SkeletonArcher, Near(10, 5));
    Check(CountMobs() > 0, "no mobs");
    co_await WaitForHit();
    Check(Stats().Health() < PlayerData::StartHealth, "Wrong HP");
    co_await Finish();
}

SCENARIO(MobTest_DespawnAfterReenter)
{
    co_await CreateWorld();
    Spawn(EntityId::ZombieBride, Near(-5, 5));
    Check(CountMobs() > 0, "no mobs");
    co_await Sleep(1);
    co_await ReenterWorld(1);
    // The zombie must not come back with the world, though it was there a second before leaving.
    Check(CountMobs() == 0, "there are some mobs");
    co_await Finish();
}

SCENARIO(MobTest_Flying)
{
    co_await CreateWorld();
    Spawn(EntityId::Wisp, Near(0, 10));
    Check(CountMobs() > 0, "no mobs");
    co_await Sleep(1);
    Check(HasFullHealth(), "Wrong HP");
    co_await Finish();
}

// A hit sheds a slime only now and then, so the player throws until one comes, with shurikens enough for far more
// hits than it ever takes.
SCENARIO(MobTest_MegaSlime)
{
    // Stays below the 100 shurikens given, so the loop ends before the stock does; at a quarter of
    // a second each, the shots take about 15 seconds at most.
    constexpr int MostShots = 60;
    co_await CreateWorld();
    PlayerModel().SetImmortality(true);
    Give(ItemId::Shuriken, 100);
    co_await SelectSlot(FirstGift);
    Spawn(EntityId::MegaSlime, Near(15, 0));
    bool split = false;
    for (int shot = 0; shot < MostShots && !split; ++shot) {
        Check(Controller().ThrowProjectile({2, 2}), fmt::format("Didn't Shoot_{}", shot));
        co_await Sleep(0.25f);
        // The MegaSlime itself is counted as one, so a second creature means that it has shed a
        // slime.
        split = Nearby({EntityBehavior::Hostile, EntityBehavior::Boss}).size() > 1;
    }
    Check(split, "no mobs");
    co_await Finish();
}

SCENARIO(MobTest_Peaceful)
{
    co_await CreateWorld();
    Spawn(EntityId::Cow, Near(0, 5));
    co_await Sleep(1);
    Check(HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(MobTest_Water)
{
    co_await CreateWorld();
    DigPit(Near(-4, -1), 2, 3, "Failed to destroy_{}_{}");
    Give(ItemId::WaterBucket, 10);
    co_await SelectSlot(FirstGift);
    co_await Pour(Near(-4, -1), 8, 0.5f, "failed to build water_", MoveDirection::Left);
    // The pit is three cells deep, at -1, -2 and -3, so the piranha starts on its floor. It must
    // not harm the player on the bank, only once the walk leads into the water.
    Spawn(EntityId::Piranha, Near(-4, -3));
    Check(CountMobs({EntityBehavior::Hostile}) == 1, "no piranha");
    co_await Sleep(3);
    Check(HasFullHealth(), "Wrong HP");

    co_await Walk(Leftwards, 1);
    co_await Sleep(1);
    Check(!HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(MainMechanicTest_HitByMob)
{
    co_await CreateWorld();
    Spawn(EntityId::ZombieBride, Near(5, 5));
    co_await WaitForHit();
    Check(Stats().Health() < Stats().MaxHealth(), "Full hp");
    co_await Finish();
}

SCENARIO(MainMechanicTest_HitByMobKnockback)
{
    co_await CreateWorld();
    // The player is never told to walk here, so any other position later comes from the blow.
    const Vector2i start = Here();
    Spawn(EntityId::ZombieBride, Near(-5, 5));
    co_await WaitForHit();
    Check(Here() != start, "Wrong player position");
    Check(Stats().Health() < Stats().MaxHealth(), "Full hp");
    co_await Finish();
}

SCENARIO(DoneBugsTest_BossLavaDamage)
{
    co_await CreateWorld();
    Give(ItemId::LavaBucket, 2);
    Spawn(EntityId::MegaSlime, Near(10, 10), true);
    // The handle is asked again after the wait, so a boss that is gone by then fails the check
    // instead of being read. A failed search or cast gives null, which the next check catches.
    const Engine::Handle<HostileEntity> boss =
        dynamic_cast<HostileEntity*>(FindNearby(EntityBehavior::Boss, EntityId::MegaSlime));
    Check(boss.Get(), "No MegaSlime");
    // Keeps the boss in place, so that the lava poured above comes down on it.
    boss->MakeIdle(true);
    const Vector2i aboveBoss = boss->CurrentPosWorld() + Vector2i(3, 5);
    co_await SelectSlot(FirstGift);
    Check(Build(aboveBoss), "Build Failed");
    co_await Sleep(5);
    Check(boss.Get() && boss->StatsController().Health() == boss->StatsController().MaxHealth(), "Wrong Slime HP");
    co_await Finish();
}

SCENARIO(DoneBugsTest_FlyingMonstersUnderWater)
{
    constexpr Vector2i AboveOcean{222, 1000};
    co_await CreateWorld();
    GetPlayer().Teleport(AboveOcean);
    co_await Sleep(3);
    for (int wisp = 0; wisp < 4; ++wisp)
        Spawn(EntityId::Wisp, Near(15, 15));
    co_await Sleep(10);
    Check(HasFullHealth(), "Wrong HP");
    co_await Finish();
}

SCENARIO(DoneBugsTest_MenuWindowPausesMobs)
{
    co_await CreateWorld();
    Spawn(EntityId::SkeletonArcher, Near(5, 5));
    Spawn(EntityId::ZombieDesert, Near(-5, 5));
    co_await PauseGame();
    co_await Sleep(5);
    // Read before the game resumes, since either creature could land a hit once it moves again.
    Check(HasFullHealth(), "Wrong HP");
    ResumeGame();
    co_await Finish();
}

// A zombie is shut in behind a pillar, in a room full of webs.
SCENARIO(DoneBugsTest_MobsDestroyCobweb)
{
    co_await CreateWorld();
    Give(ItemId::Cobweb, 100);
    DigShaft();
    // Rows cover y from -5 to -3 and columns x from -1 to 4. Column 2 stays solid as the pillar,
    // columns 3 and 4 are dug and then webbed, and column 5 is left open. The pickaxe has to be
    // back in hand before the next dig.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            const Vector2i cell = Near(column - 1, row - 5);
            if (column != 2)
                Check(Dig(cell), fmt::format("Destroy failed_2 {},{}", row, column));
            if (column == 3 || column == 4) {
                co_await SelectSlot(FirstGift);
                Check(Build(cell), fmt::format("Build failed_2 {},{}", row, column));
                co_await SelectSlot(PickaxeSlot);
            }
        }
    }
    co_await WalkDownShaft();
    co_await Walk(Rightwards, 1);
    Spawn(EntityId::ZombieBald, Near(4, 0));
    co_await Sleep(5);
    // The player now stands inside the room, so these offsets no longer count from the surface as
    // they did during the digging.
    Check(TileAt(Near(3, 0)) == ItemId::Cobweb, "No Cobweb 1");
    Check(TileAt(Near(3, 1)) == ItemId::Cobweb, "No Cobweb 2");
    Check(TileAt(Near(4, 2)) == ItemId::Cobweb, "No Cobweb 3");
    co_await Finish();
}

// Only has to come through without an error.
SCENARIO(DoneBugsTest_SpawnAllMobs)
{
    co_await CreateWorld();
    PlayerModel().SetImmortality(true);
    const Vector2i cell = Near(Controller().FaceDirection() >= 0 ? 10 : -10, 0);
    for (const EntityId id : CreatureKindsByName()) {
        // Logged before the creature is made, so the last name in the log tells which kind was at
        // work when an error came.
        Log::Info("EntityId{}", EnumName(id));
        Entity& entity = Entity::FromPool(GetMain(), id);
        ClearRoom(cell, entity.BoundsSizeInt());
        // The creature has already been taken from the pool to learn its size, so one that does
        // not fit must be disposed of.
        if (GetWorld().CanFit(cell, entity.BoundsSizeInt(), false, !entity.GetMovementBaseData().isSwimming))
            GetMain().GetSpawnManager().SpawnEntity(entity, cell, entity.Behavior() == EntityBehavior::Boss);
        else
            entity.Dispose();
    }
    co_await Sleep(10);
    co_await Finish();
}

SCENARIO(DoneBugsTest_SummonBosses)
{
    constexpr int Slimes = 5;
    constexpr int SpareSlimes = 20; // the search for the boss's place may miss; each further kill repeats it
    co_await CreateWorld();
    // Puts the count five short of the threshold, so that the fifth kill is the one to call the
    // boss.
    GetPlayer().GetPlayerData().killedEntities[EntityId::SlimeForest] = BossSpawner::KillsForBoss - Slimes;
    PlayerModel().SetImmortality(true);
    co_await ArmForSlimes();
    const auto bossHasCome = [] { return GetWorld().ContainsEntity(EntityId::MegaSlime) > 0; };
    // The first five rounds run in any case; after them the loop stops once the boss is there, or
    // after 25 rounds.
    for (int slime = 0; slime < Slimes + SpareSlimes && (slime < Slimes || !bossHasCome()); ++slime) {
        // Asked before each kill, so a boss that comes after one to four kills fails the scene.
        Check(!bossHasCome(), "The MegaSlime came early");
        Spawn(EntityId::SlimeForest, Near(1, 5));
        Check(CountMobs() > 0, "no mobs");
        co_await HoldAttack(Vector2i(2, 0), 100);
        // Counts Hostile alone, because the MegaSlime has the Boss behavior and may rightly be
        // there after the last kill.
        Check(CountMobs({EntityBehavior::Hostile}) == 0, "mobs");
    }
    Check(bossHasCome(), "No MegaSlime");
    co_await Finish(2);
}

} // namespace
} // namespace Quorvale::Tests
