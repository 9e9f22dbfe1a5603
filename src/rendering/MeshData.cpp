#include "rendering/MeshData.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "rendering/UVSet.h"
#include "rendering/meshing/LightDatas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

namespace Quorvale {
namespace {

constexpr float MinLiquidHeight = 0.1875f;

void Append(const std::array<Engine::Vertex, 4>& corners, std::vector<Engine::Vertex>& vertices,
            std::vector<std::uint32_t>& triangles)
{
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        triangles.push_back(first + corner);
}

} // namespace

int MeshData::GetMeshId(Submesh submesh)
{
    return std::ranges::count(BackgroundIds, submesh) > 0 ? 1 : 0;
}

void MeshData::BuildFace(int x, int y, const TileData& tileData, const LightDatas& lights, Submesh submesh,
                         ChunkletLayer layer)
{
    const float centerY = y + GetOffsetY(tileData, submesh);
    Face face{x - 0.5f, x + 0.5f, centerY - 0.5f, centerY + 0.5f};
    if (tileData.faceDirection == MoveDirection::Left && submesh != Submesh::Wall)
        std::swap(face.left, face.right);
    AddQuad(face, tileData, lights, submesh, layer);
}

void MeshData::BuildFaceLiquid(int x, int y, const TileData& tileData, const LightDatas& lights, float height)
{
    const Face face{x - 0.5f, x + 0.5f, y - 0.5f, y - 0.5f + std::max(height, MinLiquidHeight)};
    AddQuad(face, tileData, lights, Submesh::Water, ChunkletLayer::Liquid);
}

void MeshData::BuildShore(int x, int y, const TileData& mask, const LightDatas& lights)
{
    const auto index = static_cast<size_t>(MuralLayer::Shore);
    AddQuad({x - 0.5f, x + 0.5f, y - 0.5f, y + 0.5f}, mask, lights, ChunkletLayer::Main, Helper::GetMaskSize(),
            GetMeshId(MuralsBefore[index]), index);
}

void MeshData::BuildMural(MuralLayer layer, size_t atlas, const std::array<Engine::Vertex, 4>& corners)
{
    const auto index = static_cast<size_t>(layer);
    AddQuad(corners, GetMeshId(MuralsBefore[index]), index, atlas);
}

void MeshData::AddQuad(const std::array<Engine::Vertex, 4>& corners, int meshId, size_t list, size_t atlas)
{
    std::vector<Engine::Vertex>& vertices = _vertices[meshId];
    if (atlas == 0) {
        Append(corners, vertices, List(list));
        return;
    }
    if (atlas >= MostAtlases)
        throw std::out_of_range("A quad names an atlas that the game does not draw from");
    _placeQuads.push_back({static_cast<std::uint8_t>(list), static_cast<std::uint8_t>(atlas),
                           static_cast<std::uint32_t>(vertices.size())});
    vertices.insert(vertices.end(), corners.begin(), corners.end());
}

void MeshData::FinishLists()
{
    // By list and atlas, and each in the order that its quads came.
    std::ranges::sort(_placeQuads, {},
                      [](const PlaceQuad& quad) { return std::tuple(quad.list, quad.atlas, quad.firstVertex); });
    auto quad = _placeQuads.begin();
    for (size_t list = 0; list < ListCount; ++list) {
        std::vector<std::uint32_t>& triangles = List(list);
        auto& ends = _ends[list];
        ends[0] = static_cast<std::uint32_t>(triangles.size());
        for (size_t atlas = 1; atlas < ends.size(); ++atlas) {
            for (; quad != _placeQuads.end() && quad->list == list && quad->atlas == atlas; ++quad)
                for (std::uint32_t corner : {0, 1, 2, 0, 2, 3})
                    triangles.push_back(quad->firstVertex + corner);
            ends[atlas] = static_cast<std::uint32_t>(triangles.size());
        }
    }
    _placeQuads.clear();
    _areListsFinished = true;
    SortByRows(static_cast<size_t>(MuralLayer::SolidPattern));
}

// The cells come column by column, and a view that shows a chunklet's upper rows draws its triangles from the first
// that shows to the last: of a list in that order, nearly all of it. The solid patterns never overlap, so that they
// can be laid out row by row, and the rows below the view are left out of the draw.
void MeshData::SortByRows(size_t list)
{
    const std::vector<Engine::Vertex>& vertices = _vertices[GetMeshId(MuralsBefore[list])];
    std::vector<std::uint32_t>& triangles = List(list);
    const auto& ends = _ends[list];
    std::uint32_t start = 0;
    for (const std::uint32_t end : ends) {
        _firstCorners.clear();
        for (std::uint32_t at = start; at + 6 <= end; at += 6)
            _firstCorners.push_back(triangles[at]);
        std::ranges::sort(_firstCorners, {}, [&](std::uint32_t first) {
            const Vector2 corner = vertices[first].position;
            return std::pair(corner.y, corner.x);
        });
        const std::uint32_t from = start;
        for (std::uint32_t first : _firstCorners)
            for (std::uint32_t corner : {0, 1, 2, 0, 2, 3})
                triangles[start++] = first + corner;
        ShareCorners(vertices, std::span(triangles).subspan(from, start - from));
        start = std::max(start, end);
    }
}

// Neighbouring cells of the buried ground meet at corners of the same place, picture and light: each such corner is
// one vertex, so that a device shades it once rather than up to four times. Only corners equal to the bit are joined,
// so that every triangle is drawn exactly as before. The quads come row by row, each as its lower left, upper left,
// upper right, lower left, upper right and lower right corners; a quad meets the one before it in its row, and the
// one below it, which is found in the row before as the rows go from left to right.
void MeshData::ShareCorners(const std::vector<Engine::Vertex>& vertices, std::span<std::uint32_t> quads)
{
    enum Corner { LowerLeft = 0, UpperLeft = 1, UpperRight = 2, LowerRight = 5 };
    const auto same = [&](std::uint32_t one, std::uint32_t other) {
        return std::memcmp(&vertices[one], &vertices[other], sizeof(Engine::Vertex)) == 0;
    };
    const auto share = [&](std::uint32_t& corner, std::uint32_t with) {
        if (corner != with && same(corner, with))
            corner = with;
    };
    const auto place = [&](size_t quad) { return vertices[quads[quad + LowerLeft]].position; };
    size_t below = 0, rowBelow = 0, row = 0; // the first quads of the row before and of this one
    for (size_t quad = 0; quad + 6 <= quads.size(); quad += 6) {
        const Vector2 at = place(quad);
        if (quad > row && place(row).y != at.y) {
            rowBelow = row;
            below = row;
            row = quad;
        }
        if (quad > row && place(quad - 6).x + 1 == at.x) {
            share(quads[quad + LowerLeft], quads[quad - 6 + LowerRight]);
            share(quads[quad + UpperLeft], quads[quad - 6 + UpperRight]);
        }
        while (below < row && place(below).x < at.x)
            below += 6;
        if (rowBelow < row && below < row && place(below).x == at.x && place(below).y + 1 == at.y) {
            share(quads[quad + LowerLeft], quads[below + UpperLeft]);
            share(quads[quad + LowerRight], quads[below + UpperRight]);
        }
        quads[quad + 3] = quads[quad + LowerLeft];
        quads[quad + 4] = quads[quad + UpperRight];
    }
}

void MeshData::Dispose()
{
    for (auto& vertices : _vertices)
        vertices.clear();
    for (auto& triangles : _triangles)
        triangles.clear();
    for (auto& triangles : _muralTriangles)
        triangles.clear();
    _ends = {};
    _placeQuads.clear();
    _areListsFinished = false;
    _specialBlocks.clear();
    _opaque = {};
}

// Things that stand or hang sink a little into their support, whose edge is ragged.
float MeshData::GetOffsetY(const TileData& tileData, Submesh submesh)
{
    if (submesh != Submesh::NonColliders)
        return 0;
    switch (tileData.GetTileSettings().GetPivot()) {
    case Pivot::Top: return EnumHelper::IsUpDecos(tileData.tileId) ? 0.175f : 0.125f;
    case Pivot::Bottom: return EnumHelper::IsDownDecos(tileData.tileId) ? -0.175f : -0.125f;
    default: return 0;
    }
}

void MeshData::AddQuad(Face face, const TileData& tileData, const LightDatas& lights, Submesh submesh,
                       ChunkletLayer layer)
{
    // A mask names the block whose fringe it is, and is drawn from the atlas of the masks.
    const AtlasGrid grid = submesh == Submesh::Mask ? Helper::GetMaskSize() : Helper::GetTileSize(tileData, layer);
    AddQuad(face, tileData, lights, layer, grid, GetMeshId(submesh),
            MuralsBefore.size() + static_cast<size_t>(submesh));
}

void MeshData::AddQuad(Face face, const TileData& tileData, const LightDatas& lights, ChunkletLayer layer,
                       const AtlasGrid& grid, int meshId, size_t list)
{
    const Vector2 middle(face.left + 0.5f, face.bottom + 0.5f);
    const Vector2i place(static_cast<int>(middle.x), static_cast<int>(middle.y));
    const AtlasCell found = grid.Place(UVSet::GetVariedUV(tileData, layer, place));
    const AtlasGrid own = grid.Of(found.atlas);
    const Vector2i cell = found.cell;
    const Vector2 uvMin = Vector2(cell.x, cell.y) * own.cellSize + own.inset;
    const Vector2 uvMax = Vector2(cell.x + 1, cell.y + 1) * own.cellSize - own.inset;
    const float scale = layer == ChunkletLayer::Wall ? WallLightScale : 1;

    AddQuad({{{{face.left, face.bottom}, uvMin, lights.GetSoftLight(false, false, scale)},
              {{face.left, face.top}, {uvMin.x, uvMax.y}, lights.GetSoftLight(true, false, scale)},
              {{face.right, face.top}, uvMax, lights.GetSoftLight(true, true, scale)},
              {{face.right, face.bottom}, {uvMax.x, uvMin.y}, lights.GetSoftLight(false, true, scale)}}},
            meshId, list, found.atlas);
}

} // namespace Quorvale
