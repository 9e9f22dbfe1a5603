#include "player/TravelScreen.h"

#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Time.h"
#include "player/IPlayer.h"
#include "ui/ILoadingScreen.h"
#include "world/ChunkWindow.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {
namespace {

// Once the workers have come to rest, steps that are still open will never be reported.
Engine::Routine LiftOnceQuiet()
{
    constexpr int QuietFrames = 10;
    constexpr float PatienceSeconds = 10;

    ILoadingScreen& screen = Main::Instance().GetLoadingScreen();
    const ThreadProcessor& tasks = ThreadProcessor::Instance();
    const float deadline = Engine::Time::Now() + PatienceSeconds;
    for (int quiet = 0; quiet < QuietFrames && screen.IsShown() && Engine::Time::Now() < deadline;) {
        co_await Engine::NextFrame{};
        quiet = tasks.GetTaskCount(Priority::High) > 0 ? 0 : quiet + 1;
    }
    screen.Complete(LoadingScreenType::DestroyChunk);
    screen.Complete(LoadingScreenType::RenderChunklet);
}

} // namespace

// Announces the columns that will go and the chunklets that will come. Near the ends of the world the window holds
// other than five columns.
void TravelScreen::Show(const IPlayer& player, Vector2i destination)
{
    const IWorld& world = Main::Instance().GetWorld();
    const auto here = ChunkWindow::GetChunksPositions(player.CurrentPosChunk());
    const auto there = ChunkWindow::GetChunksPositions(Helper::WorldToChunkPosition(destination));
    const auto leaving = std::ranges::count_if(
        here, [&](Vector1i key) { return world.GetChunk(key) && std::ranges::find(there, key) == there.end(); });
    const auto coming = std::ranges::count_if(
        there, [&](Vector1i key) { return key.x >= 0 && key.x < world.Size().x && !world.GetChunk(key); });

    _finishTask.Stop();
    ILoadingScreen& screen = Main::Instance().GetLoadingScreen();
    screen.Show(static_cast<int>(leaving), LoadingScreenType::DestroyChunk, true);
    screen.Show(static_cast<int>(coming) * ChunkWindow::VisibleChunks, LoadingScreenType::RenderChunklet, true);
}

void TravelScreen::Finish(IPlayer& player)
{
    _finishTask = Engine::StartRoutine(player, LiftOnceQuiet());
}

} // namespace Quorvale
