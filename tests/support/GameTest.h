#pragma once

#include "catalogue/ids/ItemId.h"
#include "core/IMainInstance.h"
#include "core/Vector2i.h"
#include "player/IPlayerClient.h"
#include "support/EngineTest.h"
#include "world/IWorld.h"

#include <optional>

namespace Quorvale::Testing {

// The whole game without a display, at its main menu.
class MenuTest : public EngineTest {
protected:
    explicit MenuTest(Engine::ApplicationOptions options = {.headless = true});

    // Quits, which saves, and comes back to the menu on the same save folder.
    void RestartGame();

    // Enters the one saved world with the one saved player, past the menu's windows; the first call creates both.
    // Creatures do not appear by themselves, and neither do the Guide and the potion seller.
    void EnterWorld();
    void EnterWorld(WorldData world, PlayerData player);
    // Up to the first frame in which the world is seen.
    void ArriveInWorld();
    void ArriveInWorld(WorldData world, PlayerData player);
    // Saves, and goes back to the menu.
    void LeaveWorld();

    static IMainInstance& GetMain();
    static IWorld& GetWorld();
    static IPlayerClient& GetPlayer();

    // Overwrites the cells between two corners, past the building rules; Air empties all their layers.
    static void Fill(Vector2i min, Vector2i max, ItemId id);

    // The packaged world that EnterWorld copies: the test world, unless an ordinary one is named.
    std::optional<int> worldTemplate;

private:
    void StartGame();
};

// The same, with the player at rest on the level ground of the test world.
class GameTest : public MenuTest {
protected:
    static constexpr Vector2i Spawn{2114, 958};

    explicit GameTest(Engine::ApplicationOptions options = {.headless = true}) : MenuTest(std::move(options))
    {
        EnterWorld();
    }
};

} // namespace Quorvale::Testing
