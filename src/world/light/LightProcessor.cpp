#include "world/light/LightProcessor.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/base/WorldLock.h"
#include "world/chunks/Chunk.h"
#include "world/light/LightFloodFill.h"
#include "world/light/LightSweep.h"

#include <utility>

namespace Quorvale {
namespace {

// No cell has this source value, so a cell that no pass has seen always counts as changed.
constexpr std::uint8_t UnknownSource = 255;

// A pass works on memory of its thread's own, since the chunk may be unloaded meanwhile.
// A pass's inputs and results. Passes run on the High worker alone, and no other task of its runs between two steps of
// a pass, so one for each thread serves.
struct Workspace {
    LightInputs inputs;
    LightLevels levels;
    std::optional<LightFloodFill> floodFill;

    static Workspace& OfThisThread()
    {
        thread_local const auto workspace = std::make_unique<Workspace>();
        return *workspace;
    }
};

std::span<const TileData> TilesOf(const IChunk* chunk)
{
    return chunk ? chunk->Tiles() : std::span<const TileData>();
}

void Announce(const LightContext::MeshUpdate& update)
{
    for (int i = 0; i < IChunk::ChunkletCount && update.chunk; ++i) {
        if (!update.chunklets[i])
            continue;
        update.chunk->RenderRequested.Raise(*update.chunk, i, RenderSource::Light);
        update.chunk->LightUpdated.Raise(*update.chunk, i);
    }
}

void Resolve(LightContext& context, Vector1i chunkPos, LightContext::MeshUpdate update)
{
    context.ResolveChunk(chunkPos, std::move(update));
    auto updates = context.TakeIfResolved();
    if (!updates || updates->empty())
        return;
    ThreadProcessor::Instance().AddTask([updates = std::move(*updates)] { std::ranges::for_each(updates, Announce); },
                                        Priority::MainThread);
}

} // namespace

LightProcessor::LightProcessor(Chunk& chunk) : _chunk(chunk), _tiles(std::make_unique<LightInputs>())
{
    ResetLight();
}

void LightProcessor::ResetLight()
{
    ++_requestId;
    _requestedRows = {};
    _tiles->lightSource.fill(UnknownSource);
}

void LightProcessor::UpdateStaticLight(std::function<void()> onComplete)
{
    const Engine::Handle<Chunk> chunk(_chunk);
    ThreadProcessor::Instance().AddSteps([chunk] { return FullPass(chunk); }, Priority::High);
    ThreadProcessor::Instance().AddTaskAfterHigh(_chunk, [chunk, onComplete = std::move(onComplete)] {
        for (int i = 0; i < IChunk::ChunkletCount && chunk; ++i)
            chunk->LightUpdated.Raise(*chunk, i);
        if (chunk && onComplete)
            onComplete();
    });
}

void LightProcessor::UpdateStaticLightAndMesh(const std::shared_ptr<LightContext>& context,
                                              std::span<const Vector2i> points)
{
    RowBand rows;
    for (const Vector2i point : points) {
        if (HasChangedForLight(point))
            rows = rows.Joined(point == Vector2i::Zero ? RowBand::All() : RowBand::Around(point.y));
    }
    if (rows.IsEmpty()) {
        Resolve(*context, _chunk.WorldPos(), {});
        return;
    }

    _requestedRows = _requestedRows.Joined(rows);
    ThreadProcessor::Instance().AddSteps(
        [context, chunk = Engine::Handle<Chunk>(_chunk), chunkPos = _chunk.WorldPos(), request = ++_requestId] {
            return PassAndResolve(context, chunk, chunkPos, request);
        },
        Priority::High);
}

Steps LightProcessor::FullPass(Engine::Handle<Chunk> chunk)
{
    LightContext::ChunkletFlags changed;
    co_await RunPass(std::move(chunk), std::nullopt, changed);
}

Steps LightProcessor::PassAndResolve(std::shared_ptr<LightContext> context, Engine::Handle<Chunk> chunk,
                                     Vector1i chunkPos, std::int64_t request)
{
    LightContext::ChunkletFlags changed;
    co_await RunPass(chunk, request, changed);
    const Engine::WorldLock lock;
    Resolve(*context, chunkPos, {chunk, changed});
}

Steps LightProcessor::RunPass(Engine::Handle<Chunk> chunk, std::optional<std::int64_t> request,
                              LightContext::ChunkletFlags& changed)
{
    Workspace& work = Workspace::OfThisThread();
    // Only `rows` are written, but a torch above or below them still shines into them.
    RowBand rows;
    RowBand read;
    {
        const Engine::WorldLock lock;
        if (chunk)
            rows = chunk->GetLightProcessor().TakeRows(request);
        if (rows.IsEmpty())
            co_return;
        read = rows.WithSources();
        chunk->GetLightProcessor().ReadInputs(read, work.inputs);
    }

    co_yield Pause{};
    if (IsCpp) {
        LightSweep::ComputeSky(work.inputs, read, work.levels);
        co_yield Pause{};
        LightSweep::ComputeBlocks(work.inputs, read, work.levels);
    } else {
        (work.floodFill ? *work.floodFill : work.floodFill.emplace()).Compute(work.inputs, read, work.levels);
    }

    const Engine::WorldLock lock;
    if (Chunk* target = chunk.Get()) {
        for (int y = rows.begin; y < rows.end; ++y) {
            const int first = LightArea::Index(0, y);
            std::array<LightData, Constants::ChunkSizeX> row;
            for (int x = 0; x < Constants::ChunkSizeX; ++x)
                row[x] = {work.levels.sky[first + x], work.levels.block[first + x]};
            if (target->TrySetLightRow(y, row))
                changed.set(y / Constants::ChunkletSizeY);
        }
    }
}

bool LightProcessor::HasChangedForLight(Vector2i worldPos) const
{
    const Vector2i local(worldPos.x - _chunk.WorldPos().x, worldPos.y);
    if (!LightArea::Contains(local.x, local.y))
        return true;
    return TileInfo::Of(_chunk.GetTileOrNeighbors(local)) != _tiles->At(LightArea::Index(local.x, local.y));
}

RowBand LightProcessor::TakeRows(std::optional<std::int64_t> request)
{
    if (request)
        return *request == _requestId ? std::exchange(_requestedRows, {}) : RowBand{};
    ++_requestId;
    _requestedRows = {};
    return RowBand::All();
}

void LightProcessor::ReadInputs(RowBand rows, LightInputs& inputs)
{
    inputs.Read(TilesOf(_chunk.LeftNeighbor()), _chunk.Tiles(), TilesOf(_chunk.RightNeighbor()), rows);
    _tiles->CopyRows(inputs, rows);
}

} // namespace Quorvale
