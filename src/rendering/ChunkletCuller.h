#pragma once

#include "world/ChunkWindow.h"

namespace Quorvale {

class IPlayer;

// Decides which chunklets are drawn: a window of them, five by five away from the world's borders, round the local
// player. It gathers their requests for new meshes and hands them to the High worker once a frame; those of a player's
// own change it meshes at once, on the main thread, within a budget.
// A request from outside the window is dropped.
// Main thread only. It lets go of everything when the game is left, and does nothing until the next Init.
namespace ChunkletCuller {

using ChunkWindow::GetChunksPositions;
using ChunkWindow::LeftEdge;
using ChunkWindow::RightEdge;
using ChunkWindow::VisibleChunks;
inline constexpr int VisibleChunklets = VisibleChunks * VisibleChunks;
inline constexpr int VisibleSideChunklets = ChunkWindow::SideChunks;

// How many rows the window reaches above and below the row of the chunklet whose lowest cell is at this height.
int TopEdge(int chunkletY);
int BottomEdge(int chunkletY);

// Binds it to the player, and lights and draws the whole window.
void Init(IPlayer& player);
// While disabled it ignores new chunks and the player's moves; enabling draws the whole window afresh.
void Enable();
void Disable();

} // namespace ChunkletCuller
} // namespace Quorvale
