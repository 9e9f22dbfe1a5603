#include "world/WorldGenerator.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "entities/IEntity.h"
#include "ui/ILoadingScreen.h"
#include "world/ChunkWindow.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {
namespace {

using Constants::ChunkSizeX;

constexpr int WindowWidth = ChunkWindow::VisibleChunks * ChunkSizeX;
constexpr int SideWidth = ChunkWindow::SideChunks * ChunkSizeX;

// Always whole chunks inside the world.
std::vector<Vector1i> FirstWindow(Vector1i center)
{
    const int first = std::clamp(center.x - SideWidth, 0, Constants::SmallWorld.x - WindowWidth);
    std::vector<Vector1i> keys;
    for (int x = first; x < first + WindowWidth; x += ChunkSizeX)
        keys.emplace_back(x);
    return keys;
}

// Calls back once each chunk has either arrived or failed to.
void CreateChunks(IWorld& world, const std::vector<Vector1i>& keys, const std::function<void()>& onComplete)
{
    const auto remaining = std::make_shared<std::size_t>(keys.size());
    for (const Vector1i key : keys) {
        world.CreateChunk(key, [remaining, onComplete](IChunk*) {
            if (--*remaining == 0)
                onComplete();
        });
    }
}

} // namespace

void WorldGenerator::BuildWorld(Vector1i worldCenter)
{
    // What stands in a chunk may need any of the game's services as soon as the chunk arrives.
    if (_mainInstance.GameInitialized())
        LoadFirstWindow(worldCenter);
    else
        _onGameInjected = _mainInstance.GameInjected.Subscribe([this, worldCenter] { LoadFirstWindow(worldCenter); });
}

void WorldGenerator::LoadFirstWindow(Vector1i worldCenter)
{
    _onGameInjected.Disconnect();
    IWorld& world = _mainInstance.GetWorld();
    const std::vector<Vector1i> keys = FirstWindow(worldCenter);
    CreateChunks(world, keys, [&main = _mainInstance, &world, keys] {
        if (std::ranges::all_of(keys, [&](Vector1i key) { return world.GetChunk(key) != nullptr; })) {
            world.RaiseWorldBuilded();
        } else {
            main.GetLoadingScreen().Hide();
            main.EjectGame();
        }
    });
}

void WorldGenerator::RebuildForPlayer(Vector1i currentWorldCenter, Vector1i newWorldCenter,
                                      std::function<void()> onComplete)
{
    const auto finish = [&clock = _mainInstance.GetFrameEvents(), onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
        clock.Unpause();
    };
    if (currentWorldCenter == newWorldCenter) {
        finish();
        return;
    }

    // Going by what is loaded or on its way, which near the world's ends is not quite the old centre's window.
    IWorld& world = _mainInstance.GetWorld();
    const std::vector<Vector1i> keys = ChunkWindow::GetChunksPositions(newWorldCenter);
    for (Vector1i key; key.x < world.Size().x; key = key + ChunkSizeX) {
        if (key < keys.front() || key > keys.back())
            world.DestroyChunk(key);
    }
    CreateChunks(world, keys, finish);
}

void WorldGenerator::DestroyWorld(Vector1i worldCenter)
{
    for (const Vector1i key : FirstWindow(worldCenter))
        _mainInstance.GetWorld().DestroyChunk(key);
}

void WorldGenerator::BuildX(const IEntity& player, MoveDirection moveDirection)
{
    if (moveDirection == MoveDirection::Left)
        _mainInstance.GetWorld().CreateChunk(player.CurrentPosChunk() + -SideWidth);
    else if (moveDirection == MoveDirection::Right)
        _mainInstance.GetWorld().CreateChunk(player.CurrentPosChunk() + SideWidth);
}

// The five chunks at either end of the world stay while the player walks on towards that end.
void WorldGenerator::DestroyX(const IEntity& player, MoveDirection moveDirection)
{
    IWorld& world = _mainInstance.GetWorld();
    const Vector1i right = player.CurrentPosChunk() + (SideWidth + ChunkSizeX);
    const Vector1i left = player.CurrentPosChunk() + -(SideWidth + ChunkSizeX);
    if (moveDirection == MoveDirection::Left && right.x >= WindowWidth)
        world.DestroyChunk(right);
    else if (moveDirection == MoveDirection::Right && left.x < world.Size().x - WindowWidth)
        world.DestroyChunk(left);
}

} // namespace Quorvale
