/*
 * Moves the player, hands out items and adds idle creatures for tests on the stage. Moving,
 * wielding and adding a creature also run the game for a moment, so that a test can check the
 * outcome straight away.
 */
#include "support/PlaygroundTest.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "ui/input/TabletInput.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Testing {

PlaygroundTest::PlaygroundTest(Engine::ApplicationOptions options) : StageTest(std::move(options))
{
    EmptyPack();
    MoveTo(0, 0);
}

void PlaygroundTest::TearDown()
{
    // GoogleTest calls TearDown before the fixture is destroyed, so the application still exists
    // here.
    for (const auto& dummy : _dummies)
        dummy->Dispose();
    _dummies.clear();
}

void PlaygroundTest::MoveTo(int x, int y)
{
    Hero().Teleport(At(x, y));
    RunSeconds(0.3f);
}

float PlaygroundTest::Steer(Vector2 axes, float seconds)
{
    float highest = Place().y;
    // Rounds to whole frames: 0.32 s at 0.05 s a frame makes 6.
    for (long frames = std::lround(seconds / frameTime); frames > 0; --frames) {
        // Set again before each step, as it holds for one move.
        dynamic_cast<TabletInput&>(*Hero().Input()).ScriptNextMove(axes);
        application->Step(frameTime);
        highest = std::max(highest, Place().y);
    }
    return highest;
}

ItemPtr PlaygroundTest::Give(ItemId id, int count)
{
    const int slot = Pack().AddItem(ItemSet::GetItem(id), count, OriginOfItem::Generated);
    // A negative slot means that nothing was added.
    return slot < 0 ? nullptr : Pack().Items()[slot];
}

ItemPtr PlaygroundTest::Wield(ItemId id, int count)
{
    ItemPtr item = Give(id, count);
    Hero().TakeItemInHand(item);
    RunSeconds(item->Properties().UseSeconds() + 0.05f);
    return item;
}

LivingCreature& PlaygroundTest::Dummy(EntityId kind, int x, int y)
{
    // Held by pointer, so the reference handed out stays valid when the vector grows.
    LivingCreature& dummy = *_dummies.emplace_back(std::make_unique<LivingCreature>());
    dummy.Create(GetMain(), kind);
    dummy.Spawn(At(x, y), false);
    RunFrames(2);
    return dummy;
}

} // namespace Quorvale::Testing
