#pragma once

#include "app/PlayerClient.h"
#include "catalogue/ItemPtr.h"
#include "catalogue/ids/EntityId.h"
#include "entities/LivingCreature.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "support/StageTest.h"

namespace Quorvale::Testing {

// The stage, with the player empty-handed in its middle and the means to work it.
class PlaygroundTest : public StageTest {
protected:
    // A box on the floor has its corner this far from the middle of its cell.
    static constexpr float Standing = -0.45f;

    explicit PlaygroundTest(Engine::ApplicationOptions options = {.headless = true});

    static PlayerClient& Hero() { return dynamic_cast<PlayerClient&>(GetPlayer()); }
    static PlayerController& Controller() { return Hero().GetPlayerController(); }
    static PlayerStatsController& Stats() { return Hero().GetPlayerStatsController(); }
    static Vector2 Place() { return PlaceOf(Hero()); }

    // Teleports the player to a cell and lets it come to rest.
    void MoveTo(int x, int y);
    // Holds the movement joystick. Answers the greatest height on the way.
    float Steer(Vector2 axes, float seconds);

    // The stack in the backpack.
    static ItemPtr Give(ItemId id, int count = 1);
    // Gives the item, takes it in hand and waits until it can be used.
    ItemPtr Wield(ItemId id, int count = 1);
    static int Count(ItemId id) { return Pack().GetItemCount(id); }

    // A creature of the kind's size and health that does nothing by itself.
    LivingCreature& Dummy(EntityId kind, int x, int y);

    double frameTime = Engine::Application::FixedFrame; // of Steer

private:
    std::vector<std::unique_ptr<LivingCreature>> _dummies;
    void TearDown() override;
};

} // namespace Quorvale::Testing
