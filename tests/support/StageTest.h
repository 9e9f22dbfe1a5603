#pragma once

#include "catalogue/TileSet.h"
#include "support/SiteTest.h"
#include "world/IBuildManager.h"

namespace Quorvale::Testing {

// A bare stone floor in the sky of the test world, 41 cells wide, with the player near its left end.
// Row 0 is the first above the floor.
class StageTest : public SiteTest<40> {
protected:
    static constexpr int HalfWidth = 20;

    explicit StageTest(Engine::ApplicationOptions options = {.headless = true}) : SiteTest(std::move(options))
    {
        Put({-HalfWidth, -1}, {HalfWidth, -1}, ItemId::Stone);
        StandAt(-18);
    }

    static bool Build(int x, int y, ItemId id, MoveDirection facing = MoveDirection::Right)
    {
        return GetMain().GetBuildManager().Build(&GetPlayer(), facing, At(x, y), TileSet::GetTile(id), true, true,
                                                 false);
    }

    static bool Dig(int x, int y)
    {
        return GetMain().GetBuildManager().Destroy(&GetPlayer(), false, At(x, y), true, true, ChunkletLayer::Main);
    }

    void StandAt(int x) { PutPlayerAt({x, 0}); }
};

} // namespace Quorvale::Testing
