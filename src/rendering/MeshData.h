#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/ids/Submesh.h"
#include "core/IPoolable.h"
#include "engine/graphics/Vertex.h"
#include "rendering/Murals.h"
#include "rendering/OpaqueCells.h"
#include "rendering/SpecialBlockData.h"

#include <array>
#include <span>
#include <vector>

namespace Quorvale {

struct AtlasGrid;
struct LightDatas;

// The geometry of one chunklet, on its way from the worker that builds it to the object that shows it. Positions
// count from the centre of the chunklet's lower-left cell. Pooled, so that meshing allocates nothing.
class MeshData final : public IPoolable {
public:
    // The foreground and the background mesh: what is drawn over creatures, and what under them, in painting order.
    static constexpr int MeshCount = 2;
    static constexpr std::array ForegroundIds{Submesh::Water, Submesh::Tiles, Submesh::Mask};
    static constexpr std::array BackgroundIds{Submesh::Wall, Submesh::NonColliders};
    // By MuralLayer: the submesh just before which it is painted, and whose mesh it shares.
    static constexpr std::array MuralsBefore{Submesh::Wall,  Submesh::NonColliders, Submesh::NonColliders,
                                             Submesh::Tiles, Submesh::Mask,         Submesh::Mask,
                                             Submesh::Mask,  Submesh::Water,        Submesh::Tiles};
    static constexpr size_t Points = 8192;
    static constexpr float WallLightScale = 195.0f / 255;

    static constexpr PoolPolicy Pooling{.startCapacity = 6, .maxCapacity = 10};
    static std::shared_ptr<MeshData> CreatePooled() { return std::make_shared<MeshData>(); }

    MeshData();

    static int GetMeshId(Submesh submesh);

    std::span<const Engine::Vertex> Vertices(int meshId) const { return _vertices[meshId]; }
    // Indices into the vertices of the submesh's mesh.
    std::span<const std::uint32_t> Triangles(Submesh submesh) const { return _triangles[static_cast<size_t>(submesh)]; }
    // Of the murals drawn from one of their atlases (Murals::Atlases()), once they are finished.
    std::span<const std::uint32_t> Triangles(MuralLayer layer, size_t atlas) const
    {
        const auto index = static_cast<size_t>(layer);
        const std::span<const std::uint32_t> triangles = _muralTriangles[index];
        if (!_areMuralsFinished)
            return atlas == 0 ? triangles : triangles.first(0);
        const auto& ends = _muralEnds[index];
        const std::uint32_t start = atlas == 0 ? 0 : ends[atlas - 1];
        return triangles.subspan(start, ends[atlas] - start);
    }
    const std::vector<SpecialBlockData>& SpecialBlocks() const { return _specialBlocks; }
    // The cells that the mesh paints over whole without blending, which hide all behind them.
    const OpaqueCells& Opaque() const { return _opaque; }

    void BuildFace(int x, int y, const TileData& tileData, const LightDatas& lights, Submesh submesh,
                   ChunkletLayer layer);
    // The height is the filled share of the cell.
    void BuildFaceLiquid(int x, int y, const TileData& tileData, const LightDatas& lights, float height);
    // A fringe of a block beside a liquid, in the mask atlas, painted under the liquid.
    void BuildShore(int x, int y, const TileData& mask, const LightDatas& lights);
    // The corners run clockwise from the lower left.
    void BuildMural(MuralLayer layer, size_t atlas, const std::array<Engine::Vertex, 4>& corners);
    // Once every cell is in: lays each layer's murals out by atlas, the shared one first.
    void FinishMurals();
    void AddSpecialBlock(Vector2i position, SpecialBlockType type) { _specialBlocks.push_back({position, type}); }
    void MarkOpaque(int x, int y) { _opaque[x] |= 1u << y; }

    // Empties it and keeps the memory.
    void Dispose() override;

private:
    struct Face {
        float left, right, bottom, top;
    };

    void OnPutToPool() override { Dispose(); }

    static float GetOffsetY(const TileData& tileData, Submesh submesh);
    void AddQuad(Face face, const TileData& tileData, const LightDatas& lights, Submesh submesh, ChunkletLayer layer);
    void AddQuad(Face face, const TileData& tileData, const LightDatas& lights, ChunkletLayer layer,
                 const AtlasGrid& grid, int meshId, std::vector<std::uint32_t>& triangles);

    std::array<std::vector<Engine::Vertex>, MeshCount> _vertices;
    std::array<std::vector<std::uint32_t>, ForegroundIds.size() + BackgroundIds.size()> _triangles;
    // A mural from the atlas of a place, until the murals are finished.
    struct PlaceQuad {
        std::uint8_t layer, atlas;
        std::uint32_t firstVertex;
    };

    // Each layer's murals, by atlas, with where each atlas's end: a layer holds no more than before they were split,
    // so its list is never larger than it was, and a warm pool allocates nothing.
    std::array<std::vector<std::uint32_t>, MuralsBefore.size()> _muralTriangles;
    std::array<std::array<std::uint32_t, Murals::MostAtlases>, MuralsBefore.size()> _muralEnds{};
    std::vector<PlaceQuad> _placeQuads;
    bool _areMuralsFinished = false; // till then, the lists hold only the shared atlas's murals
    std::vector<SpecialBlockData> _specialBlocks;
    OpaqueCells _opaque{};
};

} // namespace Quorvale
