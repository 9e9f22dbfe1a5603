// How a change of cells becomes meshes, events and light.

#include "catalogue/TileSettings.h"
#include "core/threads/ThreadProcessor.h"
#include "world/World.h"
#include "world/chunks/Chunk.h"
#include "world/liquids/LiquidController.h"

#include <algorithm>

namespace Quorvale {
namespace {

// Listeners never run inside the change itself.
void RaiseLater(const Engine::Tracked& owner, const Engine::Event<IChunk&, std::span<const BlockChange>>& event,
                IChunk& chunk, std::vector<BlockChange> changes)
{
    // The chunk may go back to its pool before the task runs, so it is held by a handle and
    // checked then. The event is held by reference, which is why the task belongs to an owner that
    // ends no later than the event.
    ThreadProcessor::Instance().AddTask(
        owner,
        [&event, chunk = Engine::Handle<IChunk>(chunk), changes = std::move(changes)] {
            if (chunk)
                event.Raise(*chunk, changes);
        },
        Priority::MainThread);
}

} // namespace

bool World::UpdateBlock(Vector2i worldPos, TileData tileData, ChunkletLayer layer, bool raiseSolidChanged,
                        bool raiseWaterChanged, bool updateRender)
{
    EvolvedBlocks batch;
    // SetBlock fills the batch; the overload below writes no tile itself and only spreads the news
    // of what the batch holds.
    TileSettings::SetBlock(worldPos, GetTileData(worldPos), tileData, layer, *this, batch);
    return UpdateBlock(batch, raiseSolidChanged, raiseWaterChanged, updateRender);
}

bool World::UpdateBlock(const EvolvedBlocks& batch, bool raiseSolidChanged, bool raiseWaterChanged, bool updateRender)
{
    if (!batch.Success())
        return false;

    const RenderSource source = batch.IsPlayersOwn() ? RenderSource::Player : RenderSource::Block;
    std::vector<Chunk*> forUpdateLight;
    std::vector<Vector2i> points;
    for (const UpdatedBlocks& blocks : batch.Blocks()) {
        Chunk* chunk = FindChunk(blocks.chunkPos);
        // Changes in a chunk that is not loaded are passed over, and the call still returns true.
        if (!chunk)
            continue;
        for (const BlockChange& change : blocks.changes) {
            points.push_back(change.worldPos);
            if (updateRender)
                AddRenderChunlets(change.inChunkPos.x, change.inChunkPos.y, *chunk, source);
        }
        if (raiseSolidChanged)
            RiseTileChanged(*chunk, blocks.changes);
        if (raiseWaterChanged)
            RiseLiquidTileChanged(*chunk, blocks.changes);
        // Light crosses chunk borders, so both neighbours are lit again, each chunk once. Changes
        // in the fourth and fifth chunks of the row list the fourth, third, fifth and sixth.
        for (Chunk* lit : {chunk, chunk->LeftNeighbor(), chunk->RightNeighbor()}) {
            if (lit && std::ranges::find(forUpdateLight, lit) == forUpdateLight.end())
                forUpdateLight.push_back(lit);
        }
    }
    UpdateLight(forUpdateLight, points, batch.IsPlayersOwn());
    return true;
}

void World::UpdateLight(std::span<Chunk* const> chunks, std::span<const Vector2i> points, bool atOnce)
{
    const auto context = std::make_shared<LightContext>();
    // Every chunk is entered before the first processor gets the shared context, so none of them
    // starts from a half-filled one.
    for (const Chunk* chunk : chunks)
        context->AddChunk(chunk->WorldPos());
    for (Chunk* chunk : chunks)
        chunk->GetLightProcessor().UpdateStaticLightAndMesh(context, points, atOnce);
}

void World::AddRenderChunlets(int x, int y, IChunk& chunk)
{
    AddRenderChunlets(x, y, chunk, RenderSource::Block);
}

// A cell's edges and corner light show in the chunklets it borders, too.
void World::AddRenderChunlets(int x, int y, IChunk& chunk, RenderSource source)
{
    const int index = y / Constants::ChunkletSizeY;
    const int row = y % Constants::ChunkletSizeY;
    // Here -1 stands for no bordering chunklet. If ChunkletSizeY were 16, y = 32 would give index
    // 2, row 0 and bordered 1, while y = 40 would give row 8 and -1.
    const int bordered = row == 0 ? index - 1 : row == Constants::ChunkletSizeY - 1 ? index + 1 : -1;
    IChunk* neighbor = x == 0 ? chunk.LeftNeighbor() : x == Constants::ChunkSizeX - 1 ? chunk.RightNeighbor() : nullptr;

    // A cell in a chunklet's corner asks for up to four meshes, the diagonal one included. Rows
    // past the world's bottom or top and missing neighbours drop out in the check below.
    for (IChunk* column : {&chunk, neighbor}) {
        for (const int i : {index, bordered}) {
            if (column && i >= 0 && i < IChunk::ChunkletCount)
                RenderRequested.Raise(*column, i, source);
        }
    }
}

void World::RiseTileChanged(IChunk& chunk, std::vector<BlockChange> changes)
{
    // The liquids are told at once, while the listeners wait for their task; it also has to happen
    // before changes is moved away.
    if (_liquidController)
        _liquidController->HoldFlow(changes);
    RaiseLater(_game, TileChanged, chunk, std::move(changes));
}

void World::RiseLiquidTileChanged(IChunk& chunk, std::vector<BlockChange> changes)
{
    RaiseLater(_game, LiquidTileChanged, chunk, std::move(changes));
}

void World::UpdatePoint(MiniMapPointType pointType, Vector2i worldPos, bool draw)
{
    MinimapPoitUpdated.Raise(pointType, worldPos, draw);
}

} // namespace Quorvale
