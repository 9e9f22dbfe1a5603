#include "world/light/LightProcessor.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/base/WorldLock.h"
#include "world/chunks/Chunk.h"
#include "world/light/LightFloodFill.h"
#include "world/light/LightSweep.h"

#include <utility>

namespace Quorvale {

namespace {

// A pass works on memory of its own, since the chunk may be unloaded meanwhile: its inputs and results. Passes run on
// the High worker alone, and no other task of its runs between two steps of a pass, so one for each thread serves.
// A pass at once runs whole on the main thread, where the workers' tasks may run too, between their steps, for want
// of threads: so it has one of its own.
struct Workspace {
    LightInputs inputs;
    LightLevels levels;
    std::optional<LightFloodFill> floodFill;

    static Workspace& OfThisThread()
    {
        thread_local const auto workspace = std::make_unique<Workspace>();
        return *workspace;
    }

    static Workspace& AtOnce()
    {
        static const auto workspace = std::make_unique<Workspace>();
        return *workspace;
    }
};

// No cell has this source value, so a cell that no pass has seen always counts as changed.
constexpr std::uint8_t UnknownSource = 255;

const LightCells* LightCellsOf(const Chunk* chunk)
{
    return chunk ? &chunk->GetLightCells() : nullptr;
}

void Announce(const LightContext::MeshUpdate& update, RenderSource source)
{
    for (int i = 0; i < IChunk::ChunkletCount && update.chunk; ++i) {
        if (!update.chunklets[i])
            continue;
        update.chunk->RenderRequested.Raise(*update.chunk, i, source);
        update.chunk->LightUpdated.Raise(*update.chunk, i);
    }
}

void Resolve(LightContext& context, Vector1i chunkPos, LightContext::MeshUpdate update, bool atOnce)
{
    context.ResolveChunk(chunkPos, std::move(update));
    auto updates = context.TakeIfResolved();
    if (!updates || updates->empty())
        return;
    if (atOnce) {
        for (const LightContext::MeshUpdate& chunkUpdate : *updates)
            Announce(chunkUpdate, RenderSource::Player);
        return;
    }
    ThreadProcessor::Instance().AddTask(
        [updates = std::move(*updates)] {
            for (const LightContext::MeshUpdate& chunkUpdate : updates)
                Announce(chunkUpdate, RenderSource::Light);
        },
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
                                              std::span<const Vector2i> points, bool atOnce)
{
    RowBand rows;
    for (const Vector2i point : points) {
        if (HasChangedForLight(point))
            rows = rows.Joined(point == Vector2i::Zero ? RowBand::All() : RowBand::Around(point.y));
    }
    if (rows.IsEmpty()) {
        Resolve(*context, _chunk.WorldPos(), {}, atOnce);
        return;
    }

    _requestedRows = _requestedRows.Joined(rows);
    if (atOnce) {
        PassAndResolve(context, Engine::Handle<Chunk>(_chunk), _chunk.WorldPos(), ++_requestId, true).RunToEnd();
        return;
    }
    ThreadProcessor::Instance().AddSteps(
        [context, chunk = Engine::Handle<Chunk>(_chunk), chunkPos = _chunk.WorldPos(), request = ++_requestId] {
            return PassAndResolve(context, chunk, chunkPos, request, false);
        },
        Priority::High);
}

Steps LightProcessor::FullPass(Engine::Handle<Chunk> chunk)
{
    LightContext::ChunkletFlags changed;
    co_await RunPass(std::move(chunk), std::nullopt, changed, false);
}

Steps LightProcessor::PassAndResolve(std::shared_ptr<LightContext> context, Engine::Handle<Chunk> chunk,
                                     Vector1i chunkPos, std::int64_t request, bool atOnce)
{
    LightContext::ChunkletFlags changed;
    co_await RunPass(chunk, request, changed, atOnce);
    const Engine::WorldLock lock;
    Resolve(*context, chunkPos, {chunk, changed}, atOnce);
}

Steps LightProcessor::RunPass(Engine::Handle<Chunk> chunk, std::optional<std::int64_t> request,
                              LightContext::ChunkletFlags& changed, bool atOnce)
{
    Workspace& work = atOnce ? Workspace::AtOnce() : Workspace::OfThisThread();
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
    }

    // A pass at once may relight the chunk between the reading and the storing, from cells that this one has not
    // seen: then this one reads them again.
    for (std::int64_t passesAtOnce = -1;;) {
        {
            const Engine::WorldLock lock;
            if (!chunk)
                co_return;
            passesAtOnce = chunk->GetLightProcessor()._passesAtOnce;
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
        Chunk* target = chunk.Get();
        if (!target)
            co_return;
        if (target->GetLightProcessor()._passesAtOnce != passesAtOnce)
            continue;
        for (int y = rows.begin; y < rows.end; ++y) {
            const int first = LightArea::Index(0, y);
            std::array<LightData, Constants::ChunkSizeX> row;
            for (int x = 0; x < Constants::ChunkSizeX; ++x)
                row[x] = {work.levels.sky[first + x], work.levels.block[first + x]};
            if (target->TrySetLightRow(y, row))
                changed.set(y / Constants::ChunkletSizeY);
        }
        if (atOnce)
            ++target->GetLightProcessor()._passesAtOnce;
        co_return;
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
    inputs.Read(LightCellsOf(_chunk.LeftNeighbor()), _chunk.GetLightCells(), LightCellsOf(_chunk.RightNeighbor()),
                rows);
    _tiles->CopyRows(inputs, rows);
}

} // namespace Quorvale
