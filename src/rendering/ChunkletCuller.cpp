/*
 * Collects rows of chunks that need a mesh and empties the queues once per frame update. Rows
 * arrive from the world's render requests, from a chunk whose sky light is done, and from the
 * player's change of height; Queue drops repeats and what lies outside the window. The file-level
 * culler holds the state of one game. Follow and StopFollowing switch only the reactions to new
 * chunks and moves, while render requests are served for as long as the culler lives.
 */
#include "rendering/ChunkletCuller.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Handle.h"
#include "player/IPlayer.h"
#include "rendering/meshing/MeshTasks.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"
#include "world/IWorld.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Quorvale::ChunkletCuller {
namespace {

constexpr int RowHeight = Constants::ChunkletSizeY;

using Stopwatch = std::chrono::steady_clock;
// Of a frame's main thread, for meshing a player's own changes at once.
constexpr std::chrono::microseconds AtOnceBudget{2000};

class Culler final {
public:
    Culler(IMainInstance& main, IPlayer& player) : _world(main.GetWorld()), _player(player)
    {
        // Tied to _life and not to _following, so changes to blocks still reach the screen between
        // Disable and Enable.
        _world.RenderRequested.Subscribe(_life, [this](IChunk& chunk, int row, RenderSource source) {
            Queue(chunk, row, source == RenderSource::Player ? _atOnce : _forRender);
        });
        main.GetFrameEvents().OnUpdate.Subscribe(_life, [this] { Render(); });
    }

    void Follow()
    {
        // Without this a second Follow, such as Enable right after Init, would subscribe twice.
        StopFollowing();
        _following += _world.ChunkCreated.Subscribe([this](IChunk& chunk) { OnChunkCreated(chunk); });
        _following += _player->ChunkletPositionChanhged.Subscribe(
            [this](IEntity&, Vector2i from, Vector2i to) { OnChunkletPositionChanged(from.y, to.y); });
        RenderWorld();
    }

    void StopFollowing() { _following.Clear(); }

private:
    // The handle turns null when its chunk goes, so a request may wait for the next frame without
    // keeping the chunk.
    struct Request {
        Engine::Handle<IChunk> chunk;
        int row;

        bool operator==(const Request&) const = default;
    };

    void Queue(IChunk& chunk, int row) { Queue(chunk, row, _forRender); }

    void Queue(IChunk& chunk, int row, std::vector<Request>& queue)
    {
        const Request request{chunk, row};
        // The player is tested first because both window checks read its position.
        if (_player && IsInWindow(chunk) && IsInWindow(row) && std::ranges::count(queue, request) == 0)
            queue.push_back(request);
    }

    void QueueAllRows(IChunk& chunk)
    {
        for (int row = IChunk::ChunkletCount - 1; row >= 0; --row)
            Queue(chunk, row);
    }

    bool IsInWindow(const IChunk& chunk) const
    {
        // Both positions are in cells, so the division turns their distance into whole chunks;
        // both edges belong to the window.
        const Vector1i center = _player->CurrentPosChunk();
        const int offset = (chunk.WorldPos().x - center.x) / Constants::ChunkSizeX;
        return offset >= -LeftEdge(center) && offset <= RightEdge(center);
    }

    bool IsInWindow(int row) const { return IsInWindow(row, _player->CurrentPosChunklet().y); }

    // Takes the height as an argument so that a past window can be tested too. With centerY at 3 *
    // RowHeight the centre is row 3, and row 5 has offset 2.
    static bool IsInWindow(int row, int centerY)
    {
        const int offset = row - centerY / RowHeight;
        return row >= 0 && row < IChunk::ChunkletCount && offset >= -BottomEdge(centerY) && offset <= TopEdge(centerY);
    }

    void HideRowsOutsideWindow(IChunk& chunk) const
    {
        for (int row = 0; row < IChunk::ChunkletCount; ++row) {
            if (chunk.GetChunklet(row).IsRendered() && !IsInWindow(row))
                chunk.GetChunklet(row).Disable();
        }
    }

    void LightAndQueue(IChunk& chunk)
    {
        // The callback may come after the culler has gone, so it asks the captured life before it
        // touches this.
        chunk.CalculateSkyLight([this, life = _life.CurrentLife(), &chunk] {
            if (life.IsAlive())
                QueueAllRows(chunk);
        });
    }

    void RenderWorld()
    {
        for (IChunk* chunk : _world.Chunks()) {
            if (!IsInWindow(*chunk))
                continue;
            HideRowsOutsideWindow(*chunk);
            LightAndQueue(*chunk);
        }
    }

    // Its light reaches into its neighbours, and their edges now have something to join.
    void OnChunkCreated(IChunk& chunk)
    {
        for (IChunk* affected : {&chunk, chunk.LeftNeighbor(), chunk.RightNeighbor()}) {
            if (affected)
                LightAndQueue(*affected);
        }
    }

    // The player must already stand at newY when this runs, since hiding and queueing read its
    // current position. Only rows outside the old window are queued: a climb from row 4 to row 5,
    // far from the borders, adds just row 5 + VisibleSideChunklets.
    void OnChunkletPositionChanged(int oldY, int newY)
    {
        if (oldY == newY)
            return;
        for (IChunk* chunk : _world.Chunks()) {
            HideRowsOutsideWindow(*chunk);
            for (int row = 0; row < IChunk::ChunkletCount; ++row) {
                if (!IsInWindow(row, oldY))
                    Queue(*chunk, row);
            }
        }
    }

    // A player's own changes first, meshed here and now as far as the budget goes, so that this frame shows them; the
    // first of them always is.
    void Render()
    {
        const auto start = Stopwatch::now();
        for (const Request& request : _atOnce) {
            if (!request.chunk)
                continue;
            // The clock is read before each mesh, so the last one may overrun the budget. What is
            // left joins the worker's queue.
            if (Stopwatch::now() - start < AtOnceBudget) {
                MeshAtOnce(*request.chunk, request.row);
                // The mesh just made is up to date, so the worker need not make it again.
                std::erase(_forRender, request);
            } else if (std::ranges::count(_forRender, request) == 0) {
                _forRender.push_back(request);
            }
        }
        _atOnce.clear();
        for (const Request& request : _forRender) {
            if (request.chunk)
                ThreadProcessor::Instance().AddTask(std::make_unique<CalculateMeshTask>(*request.chunk, request.row));
        }
        _forRender.clear();
    }

    IWorld& _world;
    Engine::Handle<IPlayer> _player;
    std::vector<Request> _forRender;
    std::vector<Request> _atOnce;
    Engine::Connections _following;
    // Declared last and so destroyed first: the subscriptions end before the queues they fill.
    Engine::Tracked _life;
};

std::unique_ptr<Culler> culler;
Engine::Connection onGameEjected;

} // namespace

int TopEdge(int chunkletY)
{
    // Near the floor the rows missing below are added above. While the player is in the lowest
    // VisibleSideChunklets rows, the window's top stays at row VisibleChunks: from row 0 it
    // reaches VisibleChunks up, from row 1 one fewer.
    const int rowsBelow = chunkletY / RowHeight;
    return rowsBelow < VisibleSideChunklets ? VisibleChunks - rowsBelow : VisibleSideChunklets;
}

int BottomEdge(int chunkletY)
{
    // RowHeight is taken off because the height is that of the row's lowest cell; the topmost row
    // thus has 0 rows above it.
    const int rowsAbove = (Constants::ChunkSizeY - chunkletY - RowHeight) / RowHeight;
    return rowsAbove < VisibleSideChunklets ? VisibleChunks - rowsAbove : VisibleSideChunklets;
}

void Init(IPlayer& player)
{
    culler = std::make_unique<Culler>(Main::Instance(), player);
    // The culler holds a reference to the world, so it must not outlive the game.
    onGameEjected = Main::Instance().GameEjected.Subscribe([] { culler.reset(); });
    culler->Follow();
}

void Enable()
{
    if (culler)
        culler->Follow();
}

void Disable()
{
    if (culler)
        culler->StopFollowing();
}

} // namespace Quorvale::ChunkletCuller
