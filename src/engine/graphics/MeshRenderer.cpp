#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace Quorvale::Engine {
namespace {

// Triangles to a run: a row of a few cells in a chunklet.
constexpr size_t RunTriangles = 16;
// Of a list that may be ordered again, in tiles.
constexpr size_t MostTilesAcross = 4096;

} // namespace

void MeshRenderer::Clear()
{
    _vertices.clear();
    _indices.clear();
    _submeshes.clear();
    _runs.clear();
}

void MeshRenderer::AddSubmesh(std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                              MaterialPtr material, int orderOffset)
{
    constexpr uint32_t NotKept = std::numeric_limits<uint32_t>::max();
    // Where each given vertex went among the part's own, in the order the triangles first use them.
    thread_local std::vector<uint32_t> keptAs;
    keptAs.assign(vertices.size(), NotKept);
    Part part{_vertices.size(),
              0,
              _indices.size(),
              triangles.size(),
              {},
              {},
              std::move(material),
              orderOffset,
              {},
              {},
              _runs.size(),
              0,
              false};
    for (uint32_t index : triangles) {
        uint32_t& kept = keptAs[index];
        if (kept == NotKept) {
            kept = static_cast<uint32_t>(_vertices.size() - part.firstVertex);
            _vertices.push_back(vertices[index]);
        }
        _indices.push_back(kept);
    }
    part.vertexCount = _vertices.size() - part.firstVertex;
    if (part.vertexCount) {
        part.min = part.max = _vertices[part.firstVertex].position;
        for (const Vertex& vertex : std::span(_vertices).subspan(part.firstVertex)) {
            part.min = glm::min(part.min, vertex.position);
            part.max = glm::max(part.max, vertex.position);
        }
    }
    AddRuns(std::span(_indices).subspan(part.firstIndex), part.firstVertex);
    part.runCount = _runs.size() - part.firstRun;
    AddCrossOrder(part);
    _submeshes.push_back(std::move(part));
}

void MeshRenderer::AddRuns(std::span<const uint32_t> indices, size_t firstVertex)
{
    for (size_t first = 0; first < indices.size(); first += 3 * RunTriangles) {
        Run run{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
        for (uint32_t index : indices.subspan(first, std::min(3 * RunTriangles, indices.size() - first))) {
            run.min = glm::min(run.min, _vertices[firstVertex + index].position);
            run.max = glm::max(run.max, _vertices[firstVertex + index].position);
        }
        _runs.push_back(run);
    }
}

// No two triangles that overlap may change places, or the one drawn over the other would change. Those that overlap
// share a tile: each triangle is listed in every tile its box reaches, and the triangles of each tile are compared. A
// list too wide, or of triangles too long, to look through quickly keeps its own order alone.
bool MeshRenderer::KeepsOrderOfOverlaps(const Part& part, std::span<const Run> boxes, std::span<const uint32_t> order)
{
    constexpr int MostTiles = 256 * 256;
    constexpr int MostTilesOfATriangle = 16;
    const Vector2 origin = glm::floor(part.min);
    const auto tileOf = [&](Vector2 point) { return glm::ivec2(glm::floor(point - origin)); };
    const glm::ivec2 size = tileOf(part.max) + 1;
    if (size.x * size.y > MostTiles)
        return false;
    thread_local std::vector<uint32_t> firstOfTile, listed, place;
    firstOfTile.assign(static_cast<size_t>(size.x * size.y) + 1, 0);
    place.resize(order.size());
    for (size_t at = 0; at < order.size(); ++at)
        place[order[at]] = static_cast<uint32_t>(at);
    // Counted first, then listed in their own order, tile after tile.
    const auto eachTile = [&](const Run& box, auto&& visit) {
        const glm::ivec2 low = tileOf(box.min), high = tileOf(box.max);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x)
                visit(static_cast<size_t>(x + y * size.x));
    };
    for (const Run& box : boxes) {
        const glm::ivec2 reach = tileOf(box.max) - tileOf(box.min) + 1;
        if (reach.x * reach.y > MostTilesOfATriangle)
            return false;
        eachTile(box, [&](size_t tile) { ++firstOfTile[tile + 1]; });
    }
    for (size_t tile = 1; tile < firstOfTile.size(); ++tile)
        firstOfTile[tile] += firstOfTile[tile - 1];
    listed.resize(firstOfTile.back());
    thread_local std::vector<uint32_t> filled;
    filled.assign(firstOfTile.begin(), firstOfTile.end() - 1);
    for (size_t triangle = 0; triangle < boxes.size(); ++triangle)
        eachTile(boxes[triangle], [&](size_t tile) { listed[filled[tile]++] = static_cast<uint32_t>(triangle); });
    const auto overlap = [](const Run& a, const Run& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (size_t tile = 0; tile + 1 < firstOfTile.size(); ++tile) {
        const auto inTile = std::span(listed).subspan(firstOfTile[tile], firstOfTile[tile + 1] - firstOfTile[tile]);
        for (size_t i = 0; i < inTile.size(); ++i)
            for (size_t j = i + 1; j < inTile.size(); ++j)
                if (place[inTile[j]] < place[inTile[i]] && overlap(boxes[inTile[i]], boxes[inTile[j]]))
                    return false;
    }
    return true;
}

void MeshRenderer::AddCrossOrder(Part& part)
{
    const size_t count = part.indexCount / 3;
    if (count <= RunTriangles)
        return;
    thread_local std::vector<Run> boxes;
    thread_local std::vector<uint32_t> order;
    boxes.resize(count);
    order.resize(count);
    for (size_t triangle = 0; triangle < count; ++triangle) {
        const auto corner = [&](size_t i) {
            return _vertices[part.firstVertex + _indices[part.firstIndex + 3 * triangle + i]].position;
        };
        boxes[triangle] = {glm::min(glm::min(corner(0), corner(1)), corner(2)),
                           glm::max(glm::max(corner(0), corner(1)), corner(2))};
        order[triangle] = static_cast<uint32_t>(triangle);
    }
    // A list made column by column of tiles is ordered again row by row, and any other column by column: by the
    // tile each triangle starts in, and then by its place in the list.
    const Vector2 origin = glm::floor(part.min);
    const auto tileOf = [&](uint32_t triangle, int axis) {
        return static_cast<size_t>(boxes[triangle].min[axis] - origin[axis]);
    };
    const auto byColumn = [&](uint32_t triangle) { return tileOf(triangle, 0); };
    const int axis = std::ranges::is_sorted(order, {}, byColumn) ? 1 : 0;
    const auto tiles = static_cast<size_t>(part.max[axis] - origin[axis]) + 1;
    if (tiles > MostTilesAcross)
        return;
    thread_local std::vector<uint32_t> firstOfTile;
    firstOfTile.assign(tiles + 1, 0);
    for (uint32_t triangle = 0; triangle < count; ++triangle)
        ++firstOfTile[tileOf(triangle, axis) + 1];
    for (size_t tile = 1; tile < firstOfTile.size(); ++tile)
        firstOfTile[tile] += firstOfTile[tile - 1];
    for (uint32_t triangle = 0; triangle < count; ++triangle)
        order[firstOfTile[tileOf(triangle, axis)]++] = triangle;
    if (std::ranges::is_sorted(order))
        return;
    if (!KeepsOrderOfOverlaps(part, boxes, order))
        return;
    part.crossed = true;
    _indices.reserve(_indices.size() + part.indexCount);
    for (uint32_t triangle : order)
        for (size_t corner = 0; corner < 3; ++corner)
            _indices.push_back(_indices[part.firstIndex + 3 * triangle + corner]);
    AddRuns(std::span(_indices).subspan(part.firstIndex + part.indexCount), part.firstVertex);
}

IndexRange MeshRenderer::InView(const Part& part, Vector2 position, const Rect& view) const
{
    const Vector2 min = Vector2(view.x, view.y) - position;
    const Vector2 max = Vector2(view.x + view.width, view.y + view.height) - position;
    const auto shows = [&](const Run& run) {
        return run.max.x >= min.x && run.min.x <= max.x && run.max.y >= min.y && run.min.y <= max.y;
    };
    const auto inOrder = [&](size_t firstRun, size_t firstIndex) -> IndexRange {
        const auto runs = std::span(_runs).subspan(firstRun, part.runCount);
        const auto first = std::ranges::find_if(runs, shows);
        if (first == runs.end())
            return {0, 0};
        const auto last = std::ranges::find_if(runs.rbegin(), runs.rend(), shows).base();
        const auto begin = 3 * RunTriangles * static_cast<size_t>(first - runs.begin());
        const auto end = std::min(3 * RunTriangles * static_cast<size_t>(last - runs.begin()), part.indexCount);
        return {static_cast<uint32_t>(firstIndex + begin), static_cast<uint32_t>(end - begin)};
    };
    const IndexRange own = inOrder(part.firstRun, 0);
    if (!part.crossed || own.count == 0)
        return own;
    const IndexRange across = inOrder(part.firstRun + part.runCount, part.indexCount);
    return across.count < own.count ? across : own;
}

bool MeshRenderer::IsOutside(int part, Vector2 min, Vector2 max) const
{
    const Part& submesh = _submeshes[part];
    const Vector2 position = GetGameObject().Position();
    return !submesh.vertexCount || submesh.max.x + position.x < min.x || submesh.min.x + position.x > max.x ||
           submesh.max.y + position.y < min.y || submesh.min.y + position.y > max.y;
}

void MeshRenderer::Draw(QuadBatch& batch, int part)
{
    Part& submesh = _submeshes[part];
    const Vector2 position = GetGameObject().Position();
    if (!submesh.vertexCount || batch.IsOutside(submesh.min + position, submesh.max + position))
        return;
    batch.SetMaterial(submesh.material.get());
    if (!submesh.kept || submesh.keptAt != position) {
        submesh.kept = std::make_shared<KeptMesh>();
        submesh.keptAt = position;
    }
    const auto vertices = std::span(_vertices).subspan(submesh.firstVertex, submesh.vertexCount);
    const auto triangles =
        std::span(_indices).subspan(submesh.firstIndex, submesh.crossed ? 2 * submesh.indexCount : submesh.indexCount);
    batch.DrawKept(nullptr, *submesh.kept, vertices, triangles, position,
                   InView(submesh, position, batch.VisibleArea()));
}

} // namespace Quorvale::Engine
