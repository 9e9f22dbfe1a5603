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
    static constexpr float WallLightScale = 195.0f / 255;

    static constexpr PoolPolicy Pooling{.startCapacity = 6, .maxCapacity = 10};
    static std::shared_ptr<MeshData> CreatePooled() { return std::make_shared<MeshData>(); }

    // Its lists take no room until a chunklet is meshed into them, and keep what they took when it is disposed:
    // of the pool's objects, those never borrowed hold nothing, and those that are reach the size of the chunklets
    // that they mesh.
    MeshData() = default;

    static int GetMeshId(Submesh submesh);

    std::span<const Engine::Vertex> Vertices(int meshId) const { return _vertices[meshId]; }
    // The most atlases that one list is drawn from: the one that every place shares, first, and those of single places.
    static constexpr size_t MostAtlases = Murals::MostAtlases;

    // Indices into the vertices of the submesh's mesh, from all of its atlases.
    std::span<const std::uint32_t> Triangles(Submesh submesh) const { return _triangles[static_cast<size_t>(submesh)]; }
    // Of those drawn from one of the submesh's atlases (Helper::AtlasesOf), once the lists are finished.
    std::span<const std::uint32_t> Triangles(Submesh submesh, size_t atlas) const
    {
        return Share(MuralsBefore.size() + static_cast<size_t>(submesh), atlas);
    }
    // Of the murals drawn from one of their atlases (Murals::Atlases()), once the lists are finished.
    std::span<const std::uint32_t> Triangles(MuralLayer layer, size_t atlas) const
    {
        return Share(static_cast<size_t>(layer), atlas);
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
    // Once every cell is in: lays each list out by atlas, the shared one first.
    void FinishLists();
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
                 const AtlasGrid& grid, int meshId, size_t list);
    // A quad from an atlas of a place waits for the lists to be finished.
    void AddQuad(const std::array<Engine::Vertex, 4>& corners, int meshId, size_t list, size_t atlas);
    void SortByRows(size_t list);
    static void ShareCorners(const std::vector<Engine::Vertex>& vertices, std::span<std::uint32_t> quads);

    // The lists: the murals' by MuralLayer, then the submeshes'.
    static constexpr size_t ListCount = MuralsBefore.size() + ForegroundIds.size() + BackgroundIds.size();
    std::vector<std::uint32_t>& List(size_t list)
    {
        return list < MuralsBefore.size() ? _muralTriangles[list] : _triangles[list - MuralsBefore.size()];
    }
    std::span<const std::uint32_t> Share(size_t list, size_t atlas) const
    {
        const std::span<const std::uint32_t> triangles =
            list < MuralsBefore.size() ? _muralTriangles[list] : _triangles[list - MuralsBefore.size()];
        if (!_areListsFinished)
            return atlas == 0 ? triangles : triangles.first(0);
        const auto& ends = _ends[list];
        const std::uint32_t start = atlas == 0 ? 0 : ends[atlas - 1];
        return triangles.subspan(start, ends[atlas] - start);
    }

    std::array<std::vector<Engine::Vertex>, MeshCount> _vertices;
    std::array<std::vector<std::uint32_t>, ForegroundIds.size() + BackgroundIds.size()> _triangles;
    // A quad from the atlas of a place, until the lists are finished.
    struct PlaceQuad {
        std::uint8_t list, atlas;
        std::uint32_t firstVertex;
    };

    // Each layer's murals, by atlas. Each list, by atlas, with where each atlas's share ends: a list holds no more than
    // before they were split, so it is never larger than it was, and a warm pool allocates nothing.
    std::array<std::vector<std::uint32_t>, MuralsBefore.size()> _muralTriangles;
    std::array<std::array<std::uint32_t, MostAtlases>, ListCount> _ends{};
    std::vector<PlaceQuad> _placeQuads;
    bool _areListsFinished = false; // till then, the lists hold only the shared atlas's quads
    std::vector<SpecialBlockData> _specialBlocks;
    OpaqueCells _opaque{};
    std::vector<std::uint32_t> _firstCorners; // of the quads of a list being sorted
};

} // namespace Quorvale
