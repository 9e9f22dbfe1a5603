#pragma once

#include "core/threads/Steps.h"
#include "engine/base/Handle.h"
#include "world/light/LightArea.h"
#include "world/light/LightContext.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Quorvale {

class Chunk;

// Keeps one chunk's light up to date. Passes run on the High worker, which holds the world lock only to read the cells
// and to store the result; their events are raised on the main thread.
class LightProcessor final {
public:
    // Chooses LightSweep; when false, LightFloodFill does the same work.
    static inline std::atomic<bool> IsCpp = true;

    explicit LightProcessor(Chunk& chunk);

    // Forgets the requests and inputs of the chunk's last place.
    void ResetLight();

    // See IChunk::CalculateSkyLight.
    void UpdateStaticLight(std::function<void()> onComplete);

    // Relights the rows round those of the changed cells that matter for light, then resolves the chunk in the context.
    // A request that is still waiting gives its rows to the next one. At once: on this thread, which is the main one,
    // before this returns; once the context is resolved its chunklets are meshed ahead of the others.
    void UpdateStaticLightAndMesh(const std::shared_ptr<LightContext>& context, std::span<const Vector2i> points,
                                  bool atOnce = false);

private:
    // Without a request number the pass covers all rows, and overtakes every waiting request. In steps: reading, the
    // sky's light, the blocks' light and storing it. Answers in `changed` the chunklets whose light changed. At once,
    // it runs whole on the main thread.
    static Steps RunPass(Engine::Handle<Chunk> chunk, std::optional<std::int64_t> request,
                         LightContext::ChunkletFlags& changed, bool atOnce);
    static Steps FullPass(Engine::Handle<Chunk> chunk);
    static Steps PassAndResolve(std::shared_ptr<LightContext> context, Engine::Handle<Chunk> chunk, Vector1i chunkPos,
                                std::int64_t request, bool atOnce);

    bool HasChangedForLight(Vector2i worldPos) const;
    RowBand TakeRows(std::optional<std::int64_t> request);
    void ReadInputs(RowBand rows, LightInputs& inputs);

    Chunk& _chunk;
    std::unique_ptr<LightInputs> _tiles; // as the last pass over each row saw them
    RowBand _requestedRows;
    std::int64_t _requestId = 0;    // of the newest request
    std::int64_t _passesAtOnce = 0; // that have stored their light
};

} // namespace Quorvale
