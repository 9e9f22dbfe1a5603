// Loading, saving and unloading the world's chunks.

#include "core/Helper.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/pools/PoolManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Log.h"
#include "ui/ILoadingScreen.h"
#include "world/World.h"
#include "world/chunks/Chunk.h"
#include "world/chunks/ChunkContents.h"
#include "world/records/ChunkRecord.h"

#include <stdexcept>
#include <utility>

namespace Quorvale {
namespace {

using Constants::ChunkSizeX;

// A key is a chunk's first column. The lower bound is needed beside the remainder, since
// -ChunkSizeX also leaves none and would index before the array.
bool IsChunkKey(Vector1i posX)
{
    return posX.x >= 0 && posX.x < Constants::SmallWorld.x && posX.x % ChunkSizeX == 0;
}

template <class... Args>
void Forward(const Engine::Tracked& owner, const Engine::Event<Args...>& from, const Engine::Event<Args...>& to)
{
    // The subscription ends with the owner, but the target is held by reference and must outlive
    // it.
    from.Subscribe(owner, [&to](Args... args) { to.Raise(args...); });
}

// A chunk that cannot be read is logged, and comes as none.
Steps ReadOrLog(Steps read, std::shared_ptr<ChunkRecordPtr> into)
{
    // Both parameters are taken by value because the coroutine can be suspended here long after
    // its caller has returned.
    try {
        co_await std::move(read);
    } catch (const std::exception& error) {
        Log::Exception(error, "reading a chunk");
        Log::Error("Error while deserialize chunk");
        // Drops whatever was already put there, so that FinishLoading sees null and creates no
        // chunk.
        into->reset();
    }
}

} // namespace

Chunk* World::FindChunk(Vector1i posX) const
{
    return IsChunkKey(posX) ? _chunks[posX.x / ChunkSizeX] : nullptr;
}

std::vector<IChunk*> World::Chunks() const
{
    std::vector<IChunk*> chunks;
    for (Chunk* chunk : _chunks) {
        if (chunk)
            chunks.push_back(chunk);
    }
    return chunks;
}

IChunk* World::GetChunk(Vector1i posX) const
{
    return FindChunk(posX);
}

IChunk* World::GetChunk(Vector2i worldPos) const
{
    // Only the column counts: a cell above or below the world still finds its chunk, unlike in
    // GetTileData.
    return ChunkOfCell({worldPos.x, 0});
}

Vector1i World::WorldToChunkPosition(Vector2i worldPos) const
{
    return Helper::WorldToChunkPosition(worldPos);
}

std::function<Steps()> World::PrepareChunkRead(Vector1i posX, std::shared_ptr<ChunkRecordPtr> into) const
{
    // Captures the store and not the world, so the read can run on a worker or after the world is
    // gone.
    return [store = _store, posX, into = std::move(into)] { return store->Read(posX.x, into); };
}

void World::CreateChunk(Vector1i posX, std::function<void(IChunk*)> onComplete)
{
    // Answers at once, before returning: with null for a key that is no chunk's, otherwise with
    // the loaded chunk.
    if (!IsChunkKey(posX) || FindChunk(posX)) {
        if (onComplete)
            onComplete(FindChunk(posX));
        return;
    }

    const auto [entry, isNew] = _pendingChunks.try_emplace(posX);
    PendingChunk& pending = entry->second;
    if (onComplete)
        pending.callbacks.push_back(std::move(onComplete));
    // A load for this chunk is already under way and will answer the callback just added.
    if (!isNew)
        return;

    // A shared slot between the two tasks: the read fills it, and the one queued after it takes
    // the record out.
    const auto record = std::make_shared<ChunkRecordPtr>();
    ThreadProcessor::Instance().AddSteps(
        pending, [record, read = PrepareChunkRead(posX, record)] { return ReadOrLog(read(), record); }, Priority::High);
    ThreadProcessor::Instance().AddTaskAfterHigh(pending, [this, posX, record] { FinishLoading(posX, record->get()); });
}

void World::FinishLoading(Vector1i posX, const ChunkRecord* record)
{
    // Without an entry there is nobody to answer, which is the usual case when DestroyChunk comes
    // here for a chunk already loaded.
    const auto pending = _pendingChunks.find(posX);
    if (pending == _pendingChunks.end())
        return;
    // The callbacks are moved out before the entry that holds them is erased, and the entry goes
    // before they run, so a callback may ask for the same chunk again and start a new load.
    const auto callbacks = std::move(pending->second.callbacks);
    _pendingChunks.erase(pending);

    if (record)
        Log::Guard("loading a chunk", [&] { CreateChunk(*record); });
    // Callers get an answer even when the load failed or was called off; they must expect null.
    for (const auto& callback : callbacks)
        callback(FindChunk(posX));
}

IChunk& World::CreateChunk(const ChunkRecord& record)
{
    const Vector1i posX(record.x);
    if (!IsChunkKey(posX))
        throw std::invalid_argument(fmt::format("No chunk begins at column {}", record.x));
    // A chunk that is already loaded wins: the record is ignored and nothing is raised.
    if (Chunk* loaded = FindChunk(posX))
        return *loaded;

    // The order matters. Events are forwarded before the contents load, so what loading raises
    // reaches the world's listeners, and ChunkCreated comes last, when the chunk can be found by
    // its key, is linked to its neighbours and has its contents.
    Chunk& chunk = *_mainInstance.GetPoolManager().Get<Chunk>();
    chunk.Init(record);
    ForwardEvents(chunk);
    _chunks[posX.x / ChunkSizeX] = &chunk;
    // At either end of the world the key next door fails IsChunkKey, so that neighbour is simply
    // null.
    chunk.Link(FindChunk(posX + -ChunkSizeX), FindChunk(posX + ChunkSizeX));
    ChunkContents::Load(_mainInstance, record);
    ChunkCreated.Raise(chunk);
    return chunk;
}

// These end when the chunk goes back to its pool.
void World::ForwardEvents(Chunk& chunk)
{
    Forward(chunk, chunk.SpecialBlocksAdded, SpecialBlocksAdded);
    Forward(chunk, chunk.BiomeTileChanged, BiomeTileChanged);
    Forward(chunk, chunk.LightUpdated, LightUpdated);
    Forward(chunk, chunk.RenderRequested, RenderRequested);
    Forward(chunk, chunk.HeightMapChanged, HeightMapChanged);
    // Listeners get the position instead of the chunk, which is on its way out.
    chunk.ChunkDisposed.Subscribe(chunk, [this](IChunk& disposed) { ChunkDisposed.Raise(disposed.WorldPos()); });
    chunk.ChunkletActivated.Subscribe(chunk, [this](Vector2i chunkletPos, bool active) {
        if (active)
            _mainInstance.GetLoadingScreen().UpdateProgress(LoadingScreenType::RenderChunklet, chunkletPos);
        ChunkletActivated.Raise(chunkletPos, active);
    });
}

void World::DestroyChunk(Vector1i posX)
{
    if (Chunk* chunk = FindChunk(posX)) {
        Unload(std::span(&chunk, 1));
        ThreadProcessor::Instance().AddTask(
            _game,
            [this, posX] {
                _mainInstance.GetLoadingScreen().UpdateProgress(LoadingScreenType::DestroyChunk, {posX.x, 0});
            },
            Priority::MainThread);
    }
    // Calls off a load still under way for this key and answers its callbacks with null.
    FinishLoading(posX, nullptr);
}

void World::DestroyAllChunk()
{
    // Goes over every key, not just the loaded chunks, so that pending loads are called off as
    // well.
    for (int x = 0; x < Size().x; x += ChunkSizeX)
        DestroyChunk(Vector1i(x));
    _worldBuilded = false;
}

// Null entries are skipped, here and in SaveChunks.
void World::Unload(std::span<Chunk* const> chunks)
{
    // Has to come before Dispose, because the records are filled from the live chunks.
    SaveChunks(chunks);
    for (Chunk* chunk : chunks) {
        if (!chunk)
            continue;
        // The slot is cleared first, so a listener that looks the chunk up during Dispose no
        // longer finds it.
        _chunks[chunk->WorldPos().x / ChunkSizeX] = nullptr;
        chunk->Dispose();
    }
}

// A task for each chunk, in steps: where there are no threads, they run on the main thread between frames.
// The last retries what failed before and was not saved again, even with nothing new to write.
void World::SaveChunks(std::span<Chunk* const> chunks)
{
    ThreadProcessor& tasks = ThreadProcessor::Instance();
    for (Chunk* chunk : chunks) {
        if (!chunk || !chunk->IsChanged())
            continue;
        // The record is filled here, before the task is queued, so the write never reads the live
        // chunk, which Unload may dispose of right afterwards.
        const auto record = ChunkStore::SpareRecord();
        record->tick = _mainInstance.GetFrameEvents().Time();
        ChunkContents::Save(_mainInstance, *chunk, *record);
        chunk->Save(*record);
        tasks.AddSteps([store = _store, record = ChunkRecordPtr(record)] { return store->Write(record); },
                       Priority::High);
    }
    tasks.AddTask([store = _store] { store->RetryUnwritten(); }, Priority::High);
}

} // namespace Quorvale
