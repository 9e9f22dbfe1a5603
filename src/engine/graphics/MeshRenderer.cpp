/*
 * Holds a mesh as parts that lie one after another in shared vertex, index and run arrays, each
 * part knowing where its own stretches begin. Adding a part packs its vertices and works out its
 * bounds, the bounds of its short runs of triangles and its least texture density. Drawing tests
 * the part against the view, narrows it to the runs that may show, and hands the whole part with
 * those ranges to the batch. Stored positions are the mesh's own; the object's position is added
 * only when testing and drawing.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace Quorvale::Engine {
namespace {

// Triangles to a run: a row of a few cells in a chunklet, so that of one across the view's side edge few are drawn
// beyond it.
constexpr size_t RunTriangles = 8;

} // namespace

void MeshRenderer::Clear()
{
    _vertices.clear();
    _indices.clear();
    _submeshes.clear();
    _runs.clear();
}

void MeshRenderer::Release()
{
    // Assigning fresh vectors gives the memory up, where clear() would keep the capacity.
    _vertices = decltype(_vertices)();
    _indices = decltype(_indices)();
    _submeshes = decltype(_submeshes)();
    _runs = decltype(_runs)();
    _pieces = decltype(_pieces)();
}

void MeshRenderer::Reserve(size_t vertices, size_t indices, size_t parts)
{
    _vertices.reserve(vertices);
    _indices.reserve(indices);
    _submeshes.reserve(parts);
    // Each part may end in one short run, hence the extra one per part: two parts of 30 indices
    // need two runs each, and 60 / 24 + 2 gives 4.
    _runs.reserve(indices / (3 * RunTriangles) + parts);
}

// Appends one part at the end of the shared arrays. Each index in `triangles` must lie within
// `vertices`.
void MeshRenderer::AddSubmesh(std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                              MaterialPtr material, int orderOffset)
{
    constexpr uint32_t NotKept = std::numeric_limits<uint32_t>::max();
    // Where each given vertex went among the part's own, in the order the triangles first use them.
    thread_local std::vector<uint32_t> keptAs;
    keptAs.assign(vertices.size(), NotKept);
    Part part{_vertices.size(), 0, _indices.size(), triangles.size(), {}, {}, std::move(material), orderOffset, {}, {},
              _runs.size(),     0};
    for (uint32_t index : triangles) {
        uint32_t& kept = keptAs[index];
        if (kept == NotKept) {
            // Numbered from the part's own first vertex: triangles using 7, 3, 9 and then 7, 9, 4
            // are stored as 0, 1, 2 and 0, 2, 3.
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
    const auto indices = std::span(_indices).subspan(part.firstIndex);
    // The last run takes what is left: 60 indices make runs of 24, 24 and 12.
    for (size_t first = 0; first < indices.size(); first += 3 * RunTriangles) {
        Run run{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
        for (uint32_t index : indices.subspan(first, std::min(3 * RunTriangles, indices.size() - first))) {
            run.min = glm::min(run.min, _vertices[part.firstVertex + index].position);
            run.max = glm::max(run.max, _vertices[part.firstVertex + index].position);
        }
        _runs.push_back(run);
    }
    part.runCount = _runs.size() - part.firstRun;
    // Reads the part's vertex and index ranges, so the vertex count must be set by now.
    part.uvPerUnit = LeastUvPerUnit(part);
    _submeshes.push_back(std::move(part));
}

// Of each triangle, how fast u changes along x and v along y; a triangle with no area tells nothing.
Vector2 MeshRenderer::LeastUvPerUnit(const Part& part) const
{
    const auto vertices = std::span(_vertices).subspan(part.firstVertex, part.vertexCount);
    const auto indices = std::span(_indices).subspan(part.firstIndex, part.indexCount);
    Vector2 least(std::numeric_limits<float>::max());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vector2 side = vertices[indices[i + 1]].position - a.position;
        const Vector2 other = vertices[indices[i + 2]].position - a.position;
        const Vector2 uvSide = vertices[indices[i + 1]].uv - a.uv;
        const Vector2 uvOther = vertices[indices[i + 2]].uv - a.uv;
        const float area = side.x * other.y - other.x * side.y;
        if (area == 0)
            continue;
        // With sides (2, 0) and (0, 4) whose uv changes by (1, 0) and (0, 1), area is 8, u changes
        // by 4 / 8 = 0.5 a unit and v by 2 / 8 = 0.25.
        least = glm::min(
            least,
            glm::abs(Vector2(uvSide.x * other.y - uvOther.x * side.y, uvOther.y * side.x - uvSide.y * other.x) / area));
    }
    // Zero stands for a part in which no triangle has an area.
    return least.x == std::numeric_limits<float>::max() ? Vector2(0) : least;
}

IndexRange MeshRenderer::InView(const Part& part, Vector2 position, const Rect& view)
{
    // The view is moved into the mesh's space once, rather than each run's bounds into the world.
    const Vector2 min = Vector2(view.x, view.y) - position;
    const Vector2 max = Vector2(view.x + view.width, view.y + view.height) - position;
    const auto runs = std::span(_runs).subspan(part.firstRun, part.runCount);
    const auto shows = [&](const Run& run) {
        return run.max.x >= min.x && run.min.x <= max.x && run.max.y >= min.y && run.min.y <= max.y;
    };
    const auto first = std::ranges::find_if(runs, shows);
    if (first == runs.end())
        return {0, 0};
    // The base of a reverse iterator is one past the run it found, so `last` is an exclusive end.
    const auto last = std::ranges::find_if(runs.rbegin(), runs.rend(), shows).base();
    const auto indexOf = [&](auto run) {
        return static_cast<uint32_t>(
            std::min(3 * RunTriangles * static_cast<size_t>(run - runs.begin()), part.indexCount));
    };
    _pieces.clear();
    // Neighbouring runs that show join into one piece. Of 60 indices in three runs with the middle
    // one hidden, the pieces are {0, 24} and {48, 12}, and the range returned is {0, 60}.
    for (auto run = first; run != last;) {
        const auto hidden = std::find_if_not(run, last, shows);
        _pieces.push_back({indexOf(run), indexOf(hidden) - indexOf(run)});
        run = std::find_if(hidden, last, shows);
    }
    return {indexOf(first), indexOf(last) - indexOf(first)};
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
    // The copy is sent with the position already added to its vertices, so a moved object needs a
    // new one. A rebuilt mesh has new parts, which start with none.
    if (!submesh.kept || submesh.keptAt != position) {
        submesh.kept = std::make_shared<KeptMesh>();
        submesh.keptAt = position;
    }
    const auto vertices = std::span(_vertices).subspan(submesh.firstVertex, submesh.vertexCount);
    const auto triangles = std::span(_indices).subspan(submesh.firstIndex, submesh.indexCount);
    // Must run before the call below, as it fills the _pieces passed there.
    const IndexRange drawn = InView(submesh, position, batch.VisibleArea());
    batch.DrawKept(nullptr, *submesh.kept, vertices, triangles, position, drawn, _pieces, submesh.uvPerUnit);
}

} // namespace Quorvale::Engine
