#pragma once

#include "catalogue/EntityId.h"
#include "catalogue/ItemPtr.h"
#include "entities/LivingCreature.h"
#include "player/PlayerClient.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "support/GameTest.h"

namespace Quorvale::Testing {

// The player, empty-handed, on a stone floor one block thick in the open sky. Places are counted from the player's
// first cell, so the floor is row -1.
class PlaygroundTest : public GameTest {
protected:
    static constexpr Vector2i Origin{2112, 1000};
    static constexpr int HalfWidth = 20;
    // A box on the floor has its corner this far from the middle of its cell.
    static constexpr float Standing = -0.45f;

    explicit PlaygroundTest(Engine::ApplicationOptions options = {.headless = true});

    static Vector2i At(int x, int y) { return Origin + Vector2i(x, y); }
    static void Put(Vector2i min, Vector2i max, ItemId id) { Fill(Origin + min, Origin + max, id); }
    static void Put(Vector2i cell, ItemId id) { Put(cell, cell, id); }
    static TileData Cell(int x, int y) { return GetWorld().GetTileData(At(x, y)); }
    static Vector2 PlaceOf(const IEntity& entity) { return entity.TrPosition() - Origin.ToVector2(); }

    static PlayerClient& Hero() { return dynamic_cast<PlayerClient&>(GetPlayer()); }
    static PlayerController& Controller() { return Hero().GetPlayerController(); }
    static PlayerStatsController& Stats() { return Hero().GetPlayerStatsController(); }
    static Vector2 Place() { return PlaceOf(Hero()); }

    // Brings the player to a cell and lets it come to rest.
    void MoveTo(int x, int y);
    // Holds the movement joystick. Answers the greatest height on the way.
    float Steer(Vector2 axes, float seconds);

    // The stack in the backpack.
    static ItemPtr Give(ItemId id, int count = 1);
    // Gives the item, takes it in hand and waits until it can be used.
    ItemPtr Wield(ItemId id, int count = 1);
    static int Count(ItemId id);

    // A creature of the kind's size and health that does nothing by itself.
    LivingCreature& Dummy(EntityId kind, int x, int y);

    double frameTime = Engine::Application::FixedFrame; // of Steer

private:
    std::vector<std::unique_ptr<LivingCreature>> _dummies;
    void TearDown() override;
};

} // namespace Quorvale::Testing
