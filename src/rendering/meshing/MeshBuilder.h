#pragma once

#include "rendering/meshing/ChunkletSnapshot.h"

#include <random>

namespace Quorvale {

class MeshData;

namespace MeshBuilder {

// The decor id chosen for each cell's tile, by x + y * Size.
using Decors = std::array<std::uint8_t, ChunkletSnapshot::Size * ChunkletSnapshot::Size>;

// Adds the faces and special blocks of every cell, column by column. It needs no lock and allocates nothing.
Decors CalculateChunkMeshData(const ChunkletSnapshot& snapshot, MeshData& meshData);

// The same, a few columns at a time. The snapshot and the mesh must outlive it.
class ColumnMesher final {
public:
    ColumnMesher(const ChunkletSnapshot& snapshot, MeshData& meshData);

    // Answers whether columns are left.
    bool Add(int columns);
    const Decors& Result() const { return _decors; }

private:
    const ChunkletSnapshot& _snapshot;
    MeshData& _meshData;
    std::minstd_rand _random;
    Decors _decors{};
    int _column = 0;
};

// Stores the decor ids in the chunk, but not in cells that have changed since the snapshot. Needs the world lock.
void WriteBack(const ChunkletSnapshot& snapshot, const Decors& decors, IChunk& chunk);

} // namespace MeshBuilder
} // namespace Quorvale
