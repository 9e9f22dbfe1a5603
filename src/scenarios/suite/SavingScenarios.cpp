/*
 * Checks what survives leaving a world and coming back: players, worlds, the player's position,
 * drops and flames. Some scenarios make their saves by clicking through the menu and count what
 * WorldHelper lists; others change something in a world, call ReenterWorld and look again. Leaving
 * with ExitWorld(false) keeps the saves for the next visit, and the scenarios end by clearing
 * them, through Finish or ClearingForTest.
 */
#include "core/pools/PoolManager.h"
#include "persistence/WorldHelper.h"
#include "persistence/settings/PrefsManager.h"
#include "player/Player.h"
#include "rendering/particles/ParticlesGO.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/IBuildManager.h"
#include "world/WorldData.h"

#include <array>

namespace Quorvale::Tests {
namespace {

constexpr char SkipTutorialButton[] = "PlayerHUD(Clone)/AdvertisingContainer/TopRightSafeZone/SkipTutorialButton";

Routine StartAtEmptyMenu()
{
    co_await ClearingForTest();
    co_await LoadMenuScene();
    co_await CheckWindow("PlayWindow");
    // ClearingForTest deletes saves only when the game already has an instance. With the menu up,
    // these two calls also remove what it left in place when there was none.
    DeleteSavedPlayers();
    DeleteSavedWorlds();
}

// One and the same EnterWindow takes the names of players and of worlds; the button decides which
// is being made.
Routine CreateNamed(std::string button, std::string name)
{
    Click(button);
    co_await CheckWindow("EnterWindow");
    SetValue<Engine::Ui::InputField>("EnterWindow/Background/InputField", name);
    Click("EnterWindow/Background/EnterButton");
}

// The default argument is evaluated where the function is called, so a failure points at the
// scenario's own line and not at this helper.
void CheckParticles(int expected, std::source_location place = std::source_location::current())
{
    Check(GetMain().GetPoolManager().UsedObjects<ParticlesGO>() == expected, "Wrong number of particles", place);
}

void FlyThroughWalls()
{
    // These switches do not outlast a visit to the world, so they have to be set again after
    // ReenterWorld.
    PlayerModel().SetFly(true);
    PlayerModel().SetIgnoreCollisions(true);
}

void CheckDirtLiesAbout(std::source_location place = std::source_location::current())
{
    // Must come before the next check, as front() of an empty vector is undefined.
    Check(!DroppedItems().empty(), "No Drop", place);
    Check(DroppedItems().front() == ItemId::Dirt, "No Dirt Drop_1", place);
}

SCENARIO(DoneBugsTest_2Player2WorldsSameName)
{
    co_await StartAtEmptyMenu();
    // Both rounds use the same two names, and the first round's saves are still there in the
    // second. Two players and two worlds at the end show that an equal name does not overwrite a
    // save.
    for (int round = 0; round < 2; ++round) {
        co_await OpenPlayerSelection();
        co_await CreateNamed("CreateCharacterButton", "TestPlayer");
        co_await CheckWindow("SelectWorldWindow");
        co_await CreateNamed("CreateWorldButton", "TestWorld");
        co_await Sleep(2);
        co_await ExitWorld(false);
    }
    Check(WorldHelper::GetSavedPlayers().size() == 2);
    Check(WorldHelper::GetSavedWorlds().size() == 2, "Wrong amount of worlds");
    co_await ClearingForTest();
}

SCENARIO(DoneBugsTest_SecondPlayerCreated)
{
    co_await CreateWorld(true);
    co_await OpenPlayerSelection();
    co_await CreateRandomPlayer();
    Check(WorldHelper::GetSavedPlayers().size() == 2, "Плеер не создался");
    co_await CheckWindow("SelectWorldWindow");
    ChooseFirstWorld();
    co_await Sleep(5);
    co_await CheckWindow(Hud);
    // The hammer and bow from CreateWorld went to the first player. This one must bring its own
    // pickaxe and sword into a world that already existed.
    Check(Count(ItemId::CopperPickaxe) == 1, "No Pickaxe");
    Check(Count(ItemId::WoodenSword) == 1, "No Sword");
    co_await Finish();
}

SCENARIO(DoneBugsTest_FirstEnter)
{
    co_await ClearingForTest();
    co_await LoadMenuScene(true);
    // Has to follow LoadMenuScene, which sets this to false, and come before the click on
    // PlayButton, which is to lead into the tutorial.
    GetMain().GetPrefsManager().FirstTimeComponent.Set(true);
    GetMain().GetPrefsManager().TutorialComponent.Set(false);
    co_await CheckWindow("PlayWindow");
    co_await ClickAndWait("PlayButton", 10);
    Check(GetWorld().GetWorldData().isTutorial, "Not tutorial");
    co_await Sleep(1);

    Check(!Nearby({EntityBehavior::NPC}).empty(), "entities count 0, expected != 0");
    Check(FindNearby(EntityBehavior::NPC, EntityId::Guide), "guide == null");
    Click(SkipTutorialButton);
    co_await Finish();
}

// The tutorial's player and world stay among the saves.
SCENARIO(DoneBugsTest_ExitTutorial)
{
    co_await StartAtEmptyMenu();
    co_await ClickAndWait("TutorialButton", 7);
    Click(SkipTutorialButton);
    co_await ExitWorld(false);

    co_await OpenPlayerSelection();
    co_await CreateRandomPlayer();
    co_await CheckWindow("SelectWorldWindow");
    // Backs out before a world is made, so the count below is two players, the tutorial's and the
    // new one, but one world.
    Click("SelectWorldWindow/Lower/BackButton");
    Check(WorldHelper::GetSavedPlayers().size() == 2, "Не верное количеество игроков");
    Check(WorldHelper::GetSavedWorlds().size() == 1, "Не верное количеество миров");
    co_await ClearingForTest();
}

SCENARIO(MainMechanicTest_Reenter)
{
    co_await CreateWorld();
    co_await Walk(Rightwards, 2);
    // The player has to be at rest before its cell is noted, or the comparison after the re-entry
    // would be with a place it was still leaving.
    co_await Sleep(2.1f);
    const Vector2i leftAt = Here();
    co_await ReenterWorld();
    Check(Here() == leftAt, "Wrong position");
    co_await Finish();
}

// A page killed while it saves can keep a world's record, with where the player stood, and lose the chunk that held
// what the player had dug to stand there: the player comes back inside the blocks that the older chunk still has, and
// must come to rest all the same. Here the blocks are put back around the player before it leaves.
SCENARIO(DoneBugsTest_ReenterWhereTheBlocksCameBack)
{
    // Offsets from the player's cell in the pit, two for each round: first its own cell and the
    // one to the right, then its own alone, then the right one alone. A single block is written
    // twice to fill its pair.
    static constexpr std::array<std::array<Vector2i, 2>, 3> BlocksBack = {{
        {{{0, 0}, {1, 0}}},
        {{{0, 0}, {0, 0}}},
        {{{1, 0}, {1, 0}}},
    }};
    co_await CreateWorld();
    for (std::size_t round = 0; round < BlocksBack.size(); ++round) {
        // Moves on to other ground, away from the pit and blocks of the round before.
        if (round > 0) {
            co_await Walk(Rightwards, 1);
            co_await Sleep(1);
        }
        DigPit(Near(0, -1), 2, 1, "Destroy failed {},{}");
        co_await Sleep(1);
        // Taken after the fall, so that the blocks go round the place where the player really
        // landed.
        const Vector2i inPit = Here();
        for (const Vector2i offset : BlocksBack[round])
            GetMain().GetBuildManager().Build(nullptr, MoveDirection::Right, inPit + offset, {.tileId = ItemId::Dirt},
                                              false, true, true);
        co_await ReenterWorld();
        co_await Sleep(2);
        // The exact position is compared and not the cell, so even a slow slide or a jitter within
        // one cell counts as not at rest.
        const Vector2 settled = GetPlayer().TrPosition();
        co_await Sleep(1);
        Check(GetPlayer().TrPosition() == settled,
              fmt::format("The player does not come to rest in round {}: at {},{} and then {},{}", round, settled.x,
                          settled.y, GetPlayer().TrPosition().x, GetPlayer().TrPosition().y));
    }
    co_await Finish();
}

// Only has to come through without an error.
SCENARIO(DoneBugsTest_ReenterOnTheSidesOfWorld)
{
    static constexpr Vector2i Edges[] = {{10, 10}, {4175, 1000}};
    co_await CreateWorld();
    for (const Vector2i edge : Edges) {
        GetPlayer().Teleport(edge);
        co_await Sleep(5);
        co_await ReenterWorld();
    }
    co_await Finish(2);
}

SCENARIO(DoneBugsTest_DropSerialization)
{
    co_await CreateWorld();
    // CheckDirtLiesAbout looks at the first drop alone, so there must be none before the digging.
    Check(DroppedItems().empty(), "Drop on World creation");
    Dig(Near(0, -5));
    co_await Sleep(0.01f);
    CheckDirtLiesAbout();
    co_await Sleep(1);
    co_await ReenterWorld();
    CheckDirtLiesAbout();
    co_await Finish();
}

// A torch and a campfire have their flames only while they are in sight.
SCENARIO(DoneBugsTest_Particles)
{
    constexpr int OutOfSight = 107;
    co_await CreateWorld();
    FlyThroughWalls();
    Give(ItemId::Torch, 10);
    Give(ItemId::Campfire, 10);
    // Both cells are noted from the starting point. From 107 cells to the left, the torch is 111
    // cells away and the campfire 106.
    const Vector2i torch = Near(4, 0);
    const Vector2i campfire = Near(-1, 0);
    co_await SelectSlot(FirstGift);
    Check(Build(torch), "Build failed 1");
    co_await SelectSlot(SecondGift);
    Check(Build(campfire, MoveDirection::Left), "Build failed 2");
    co_await Sleep(1);
    CheckParticles(2);
    co_await WalkTo(Leftwards, Near(-OutOfSight, 0));
    CheckParticles(0);

    co_await ReenterWorld();
    FlyThroughWalls();
    CheckParticles(0);
    // The same distance back ends at the starting column, so both flames must be lit again, though
    // this visit began without them.
    co_await WalkTo(Rightwards, Near(OutOfSight, 0));
    CheckParticles(2);
    co_await WalkTo(Upwards, Near(0, OutOfSight));
    CheckParticles(0);

    co_await ReenterWorld(); // without wings: the player falls back to the fires
    co_await Sleep(5);
    CheckParticles(2);
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
