#include "rendering/meshing/MeshBuilder.h"

#include "rendering/meshing/CellMesher.h"
#include "rendering/meshing/TileEdges.h"
#include "world/IChunk.h"

#include <random>

namespace Quorvale::MeshBuilder {
namespace {

constexpr int Size = ChunkletSnapshot::Size;

} // namespace

Decors CalculateChunkMeshData(const ChunkletSnapshot& snapshot, MeshData& meshData)
{
    std::minstd_rand random(snapshot.variantSeed);
    Decors decors{};
    for (int x = 0; x < Size; ++x) {
        for (int y = 0; y < Size; ++y) {
            // Once a chunklet has been seen, its tiles keep their page.
            const int page = snapshot.isRendered ? snapshot.Tile(x, y).tileDecorId & TileEdges::PageBits
                                                 : (random() % 2 == 0 ? 0 : TileEdges::SecondPage);
            decors[x + y * Size] = CellMesher(snapshot, x, y, meshData).Build(static_cast<std::uint8_t>(page));
        }
    }
    return decors;
}

void WriteBack(const ChunkletSnapshot& snapshot, const Decors& decors, IChunk& chunk)
{
    for (int y = 0; y < Size; ++y) {
        const int row = snapshot.worldPos.y + y;
        for (int x = 0; x < Size; ++x) {
            const std::uint8_t decor = decors[x + y * Size];
            if (decor != snapshot.Tile(x, y).tileDecorId && chunk.GetTile(x, row) == snapshot.Tile(x, y))
                chunk.SetDecor(x, row, ChunkletLayer::Main, decor);
        }
    }
}

} // namespace Quorvale::MeshBuilder
