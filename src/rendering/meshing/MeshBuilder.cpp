/*
 * Meshes a snapshot column by column and later stores the chosen decor ids in the chunk.
 * ColumnMesher keeps its place between calls, so the work can be spread out; WriteBack then takes
 * its result.
 */
#include "rendering/meshing/MeshBuilder.h"

#include "rendering/MeshData.h"
#include "rendering/meshing/CellMesher.h"
#include "rendering/meshing/TileEdges.h"
#include "world/IChunk.h"

#include <algorithm>

namespace Quorvale::MeshBuilder {
namespace {

constexpr int Size = ChunkletSnapshot::Size;

} // namespace

Decors CalculateChunkMeshData(const ChunkletSnapshot& snapshot, MeshData& meshData)
{
    ColumnMesher mesher(snapshot, meshData);
    mesher.Add(Size);
    return mesher.Result();
}

ColumnMesher::ColumnMesher(const ChunkletSnapshot& snapshot, MeshData& meshData)
    : _snapshot(snapshot), _meshData(meshData), _random(snapshot.variantSeed)
{
}

bool ColumnMesher::Add(int columns)
{
    // The end is cut to Size, so asking for too many columns is harmless, and a call after the
    // last adds nothing.
    for (const int end = std::min(_column + columns, Size); _column < end; ++_column) {
        const int x = _column;
        for (int y = 0; y < Size; ++y) {
            // Once a chunklet has been seen, its tiles keep their page.
            const int page = _snapshot.isRendered ? _snapshot.Tile(x, y).tileDecorId & TileEdges::PageBits
                                                  : (_random() % 2 == 0 ? 0 : TileEdges::SecondPage);
            _decors[x + y * Size] = CellMesher(_snapshot, x, y, _meshData).Build(static_cast<std::uint8_t>(page));
        }
        // Inside the loop, so that the lists are finished exactly once.
        if (_column == Size - 1)
            _meshData.FinishLists();
    }
    return _column < Size;
}

void WriteBack(const ChunkletSnapshot& snapshot, const Decors& decors, IChunk& chunk)
{
    for (int y = 0; y < Size; ++y) {
        const int row = snapshot.worldPos.y + y;
        for (int x = 0; x < Size; ++x) {
            const std::uint8_t decor = decors[x + y * Size];
            // A tile replaced since the snapshot differs from it and keeps its own decor id.
            if (decor != snapshot.Tile(x, y).tileDecorId && chunk.GetTile(x, row) == snapshot.Tile(x, y))
                chunk.SetDecor(x, row, ChunkletLayer::Main, decor);
        }
    }
}

} // namespace Quorvale::MeshBuilder
