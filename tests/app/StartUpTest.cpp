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
        EXPECT_EQ(main.GetFrameEvents().Time() - clock, 40);
        LeaveWorld();
        EXPECT_EQ(Engine::Scenes::ActiveName(), "Menu");
        EXPECT_EQ(events, "menu> >game game> >menu");
    }
}

TEST_F(StartUp, QuittingInAWorldSavesIt)
{
    const Vector2i cell{2118, 965};
    EnterWorld();
    Fill(cell, cell, ItemId::Stone);
    RestartGame();
    EnterWorld();
    EXPECT_EQ(GetWorld().GetTileData(cell).tileId, ItemId::Stone);
}

} // namespace
} // namespace Quorvale
