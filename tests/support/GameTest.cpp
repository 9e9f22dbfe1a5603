/*
 * Brings the whole game up to its menu and takes it into a world and back. Each stage starts
 * something and then runs frames until the game reports it done, throwing if that takes too long.
 * Entering a world registers the player, starts the world and leaves the menu, in that order.
 */
#include "support/GameTest.h"

#include "app/GameScenes.h"
#include "catalogue/TileSet.h"
#include "core/Constants.h"
#include "core/Main.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/scene/Scenes.h"
#include "persistence/PathHelper.h"
#include "persistence/WorldHelper.h"
#include "ui/ILoadingScreen.h"

#include <stdexcept>

namespace Quorvale::Testing {
namespace {

bool MenuIsUp()
{
    // Asked on every frame from the splash scene on, when there may be no instance yet, so that is
    // checked first.
    return Main::HasInstance() && Main::Instance().MenuInitialized();
}

void Require(bool condition, const char* failure)
{
    // Throws because this also runs under constructors, where gtest's ASSERT macros cannot be
    // used, and nothing after a failed start would make sense.
    if (!condition)
        throw std::runtime_error(failure);
}

WorldData CreateWorld(int worldTemplate)
{
    WorldIdentity identity = WorldHelper::CreateRandomWorld(false, "Test");
    // Steps through the seeds, going from 999 to 0, until one maps to the wanted template. Some
    // seed below 1000 must do so, or the loop does not end.
    while (PathHelper::GetRndBasedOnSeed(identity.seed) != worldTemplate)
        identity.seed = (identity.seed + 1) % 1000;
    return WorldHelper::CreateWorld(identity, false, Difficulty::Normal).value();
}

} // namespace

MenuTest::MenuTest(Engine::ApplicationOptions options) : EngineTest(std::move(options))
{
    StartGame();
}

// The old application is destroyed before the new one is built, so references taken earlier from
// GetMain, GetWorld or GetPlayer must not be used afterwards.
void MenuTest::RestartGame()
{
    RestartEngine();
    StartGame();
}

void MenuTest::EnterWorld()
{
    ArriveInWorld();
    RunSeconds(1.5f); // the player comes to rest
}

void MenuTest::ArriveInWorld()
{
    auto worlds = WorldHelper::GetSavedWorlds();
    auto players = WorldHelper::GetSavedPlayers();
    // The template counts only while no world is saved, so a test must set it before its first
    // entry.
    ArriveInWorld(worlds.empty() ? CreateWorld(worldTemplate.value_or(PathHelper::TestTemplate)) : worlds.front(),
                  players.empty() ? PlayerData::CreateNew("Tester") : players.front());
}

void MenuTest::EnterWorld(WorldData world, PlayerData player)
{
    ArriveInWorld(std::move(world), std::move(player));
    RunSeconds(1.5f); // the player comes to rest
}

void MenuTest::ArriveInWorld(WorldData world, PlayerData player)
{
    GetMain().SetGuideSpawn(false);
    GetWorld().RegisterPlayer(std::move(player));
    GetWorld().Init(std::move(world));
    GetMain().EjectMenu();

    Require(RunUntil([] { return GetMain().GameInitialized(); }), "The game did not start");
    // Done as soon as the game is initialised, before the frames spent waiting for the player
    // could spawn creatures.
    GetMain().GetSpawnManager().SetDisableTickSpawn(true);
    Require(RunUntil([] { return !GetWorld().Players().empty() && !GetMain().GetLoadingScreen().IsShown(); }),
            "The player did not appear");
}

void MenuTest::LeaveWorld()
{
    GetWorld().ExitWorld(&GetPlayer(), [] { GetMain().EjectGame(); });
    Require(RunUntil(MenuIsUp), "The menu did not come back");
}

IMainInstance& MenuTest::GetMain()
{
    return Main::Instance();
}

IWorld& MenuTest::GetWorld()
{
    return GetMain().GetWorld();
}

IPlayerClient& MenuTest::GetPlayer()
{
    // Needs a world with a player in it: at() throws when the list is empty.
    return dynamic_cast<IPlayerClient&>(*GetWorld().Players().at(0));
}

void MenuTest::Fill(Vector2i min, Vector2i max, ItemId id)
{
    const bool liquid = id == ItemId::Water || id == ItemId::Lava;
    const TileData cell =
        liquid ? TileSet::GetEmptyLiquidSource(id == ItemId::Water ? LiquidType::Water : LiquidType::Lava)
               : TileSet::GetTile(id);
    // Air is tested first because it clears every layer. Water and lava touch only the liquid
    // layer, and an item whose cell has a wall goes to the wall layer, leaving the block in front.
    const ChunkletLayer layer = id == ItemId::Air            ? ChunkletLayer::All
                                : liquid                     ? ChunkletLayer::Liquid
                                : cell.wallId != ItemId::Air ? ChunkletLayer::Wall
                                                             : ChunkletLayer::Main;
    // Both corners are included: from {0, 0} to {2, 1} is six cells.
    for (int y = min.y; y <= max.y; ++y) {
        for (int x = min.x; x <= max.x; ++x)
            GetWorld().UpdateBlock({x, y}, cell, layer, true, true, true);
    }
}

void MenuTest::StartGame()
{
    GameScenes::Install();
    Engine::Scenes::Load(Constants::SplashScene);
    Require(RunUntil(MenuIsUp), "The menu did not start");
    // Has to follow the wait, which is what guarantees that the instance exists.
    GetMain().SetTestMode(true);
}

} // namespace Quorvale::Testing
