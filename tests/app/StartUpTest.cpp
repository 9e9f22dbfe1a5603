/*
 * Drives the game between menu and world, and checks which signals fire, which services exist and
 * what outlives the trip. Leftovers of one visit would show in the next, so the first test makes
 * the trip three times.
 */
#include "core/IFrameEvents.h"
#include "engine/scene/Scenes.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using StartUp = Testing::MenuTest;

TEST_F(StartUp, GoesFromTheMenuIntoAWorldAndBackAgainAndAgain)
{
    std::string events;
    IMainInstance& main = GetMain();
    Engine::Connections connections;
    connections += main.MenuEjected.Subscribe([&] { events += "menu> "; });
    connections += main.GameInjected.Subscribe([&] { events += ">game "; });
    connections += main.GameEjected.Subscribe([&] { events += "game> "; });
    connections += main.MenuInjected.Subscribe([&] { events += ">menu"; });

    for (int visit = 0; visit < 3; ++visit) {
        events.clear();
        EnterWorld();
        EXPECT_EQ(Engine::Scenes::ActiveName(), "Game");
        const std::int64_t clock = main.GetFrameEvents().Time();
        RunSeconds(2);
        // Two seconds at 20 ticks each make 40; a clock driven twice after an earlier visit would
        // run ahead.
        EXPECT_EQ(main.GetFrameEvents().Time() - clock, 40);
        LeaveWorld();
        EXPECT_EQ(Engine::Scenes::ActiveName(), "Menu");
        EXPECT_EQ(events, "menu> >game game> >menu");
    }
}

// The getter is called only to see whether it throws, which is taken as the service not being
// there.
template <auto Getter>
bool Has(const IMainInstance& main)
{
    try {
        (main.*Getter)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST_F(StartUp, TheGamesServicesComeAStepAFrameAndGoWithTheGame)
{
    using I = IMainInstance;
    const auto made = [] {
        std::string marks;
        for (const auto has : {Has<&I::GetBuildManager>, Has<&I::GetParticleManager>, Has<&I::GetWeatherController>,
                               Has<&I::GetIlluminationManager>, Has<&I::GetScreenMaker>})
            marks += has(GetMain()) ? '#' : '.';
        return marks;
    };
    std::vector<std::string> frames;
    const auto watch = GetMain().GetFrameEvents().OnLateUpdate.Subscribe([&] {
        // Frames before the first service and those after the game is initialized are left out, so
        // the list ends with four marks and the fifth is checked after EnterWorld.
        if (!GetMain().GameInitialized() && made() != ".....")
            frames.push_back(made());
    });
    EnterWorld();
    EXPECT_THAT(frames, testing::ElementsAre("#....", "#....", "##...", "###..", "####."));
    EXPECT_EQ(made(), "#####");
    LeaveWorld();
    EXPECT_EQ(made(), ".....");
}

TEST_F(StartUp, TheConnectionIsProbedNoMoreOftenAfterAReturnToTheMenu)
{
    EnterWorld();
    LeaveWorld();
    int probes = 0;
    const auto watch = GetMain().ConnectionStatus.Subscribe([&](bool) { ++probes; });
    RunSeconds(31);
    // A second timer left over from the first stay in the menu would raise this count.
    EXPECT_EQ(probes, 2);
}

TEST_F(StartUp, QuittingInAWorldSavesIt)
{
    const Vector2i cell{2118, 965};
    EnterWorld();
    Fill(cell, cell, ItemId::Stone);
    // The world is not left first, so the stone lasts only if quitting itself saves.
    RestartGame();
    EnterWorld();
    EXPECT_EQ(GetWorld().GetTileData(cell).tileId, ItemId::Stone);
}

} // namespace
} // namespace Quorvale
