#pragma once

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "support/GameTest.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <string>
#include <vector>

namespace Quorvale::Testing {

// The real game, with scenes drawn as text into the empty sky above the player.
//   # stone    s sand      B bedrock   O obsidian   w a bare wall   ~ water   ^ lava
//   T a standing torch     < and > torches held from that side      t a standing torch before a wall
//   0-8 pieces of a tree   L leaves    v vines      m a mushroom    C chest   F campfire   D, d closed and open door
class WorldTest : public GameTest {
protected:
    using Picture = std::vector<std::string>; // top row first

    // The picture's lower-left cell: two cells short of a chunk border, so that most scenes straddle it.
    static constexpr Vector2i Origin{2110, 1100};

    static Vector2i At(int x, int y) { return Origin + Vector2i(x, y); }
    static IBuildManager& Rules() { return GetMain().GetBuildManager(); }

    static void Put(Vector2i cell, TileData tile);
    static void Paint(const Picture& picture);
    // As large as the given one.
    static Picture Look(const Picture& like);

    static bool Build(ItemId id, Vector2i cell, MoveDirection facing = MoveDirection::Right,
                      IPlayer* builder = nullptr);
    static bool Dig(Vector2i cell, ChunkletLayer layer = ChunkletLayer::Main, IPlayer* digger = nullptr);
    static int Dropped(ItemId id);
};

} // namespace Quorvale::Testing
