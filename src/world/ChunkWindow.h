#pragma once

#include "core/Constants.h"
#include "core/Vector1i.h"

#include <vector>

// The columns that are loaded and drawn around a player's chunk.
namespace Quorvale::ChunkWindow {

inline constexpr int VisibleChunks = 5;
inline constexpr int SideChunks = (VisibleChunks - 1) / 2;

// How many chunks the window reaches to either side. Near one end of the world it reaches further towards the other.
inline int LeftEdge(Vector1i center)
{
    const int chunksToTheRight = (Constants::SmallWorld.x - center.x) / Constants::ChunkSizeX - 1;
    return chunksToTheRight < SideChunks ? VisibleChunks - chunksToTheRight : SideChunks;
}

inline int RightEdge(Vector1i center)
{
    const int chunksToTheLeft = center.x / Constants::ChunkSizeX;
    return chunksToTheLeft < SideChunks ? VisibleChunks - chunksToTheLeft : SideChunks;
}

// From left to right, keys outside the world included.
inline std::vector<Vector1i> GetChunksPositions(Vector1i center)
{
    std::vector<Vector1i> keys;
    for (int i = -LeftEdge(center); i <= RightEdge(center); ++i)
        keys.emplace_back(center.x + i * Constants::ChunkSizeX);
    return keys;
}

} // namespace Quorvale::ChunkWindow
