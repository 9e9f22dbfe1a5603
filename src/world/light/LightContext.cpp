/*
 * Counts off the awaited chunks and gathers their mesh updates until none is left.
 */
#include "world/light/LightContext.h"

#include <utility>

namespace Quorvale {

void LightContext::ResolveChunk(Vector1i chunkPos, MeshUpdate update)
{
    // One call removes every entry equal to chunkPos, duplicates included.
    if (std::erase(_chunks, chunkPos) > 0 && update.chunklets.any())
        _meshUpdates.push_back(std::move(update));
}

std::optional<std::vector<LightContext::MeshUpdate>> LightContext::TakeIfResolved()
{
    if (!_chunks.empty())
        return std::nullopt;
    return std::exchange(_meshUpdates, {});
}

} // namespace Quorvale
