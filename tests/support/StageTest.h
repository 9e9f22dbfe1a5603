#pragma once

#include "catalogue/TileSet.h"
#include "support/GameTest.h"
#include "world/IBuildManager.h"

namespace Quorvale::Testing {

// A bare stone floor in the sky of the test world, 41 cells wide, with the player at its left end.
class StageTest : public GameTest {
protected:
    StageTest()
    {
        Fill(At(-20, -1), At(20, -1), ItemId::Stone);
        StandAt(-18);
    }

    // Row 0 is the first above the floor.
    static Vector2i At(int x, int y) { return Spawn + Vector2i(x, 40 + y); }
    static TileData CellAt(int x, int y) { return GetWorld().GetTileData(At(x, y)); }
    static void Put(int x, int y, ItemId id) { Fill(At(x, y), At(x, y), id); }

    static bool Build(int x, int y, ItemId id, MoveDirection facing = MoveDirection::Right)
    {
        return GetMain().GetBuildManager().Build(&GetPlayer(), facing, At(x, y), TileSet::GetTile(id), true, true,
                                                 false);
    }

    static bool Dig(int x, int y)
    {
        return GetMain().GetBuildManager().Destroy(&GetPlayer(), false, At(x, y), true, true, ChunkletLayer::Main);
    }

    void StandAt(int x)
    {
        GetPlayer().SetTrPosition(At(x, 0).ToVector2() - Vector2(0, 0.45f));
        RunFrames(10);
    }
};

} // namespace Quorvale::Testing
