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
    _runs.reserve(indices / (3 * RunTriangles) + parts);
}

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
    for (size_t first = 0; first < indices.size(); first += 3 * RunTriangles) {
        Run run{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
        for (uint32_t index : indices.subspan(first, std::min(3 * RunTriangles, indices.size() - first))) {
            run.min = glm::min(run.min, _vertices[part.firstVertex + index].position);
            run.max = glm::max(run.max, _vertices[part.firstVertex + index].position);
        }
        _runs.push_back(run);
    }
    part.runCount = _runs.size() - part.firstRun;
    _submeshes.push_back(std::move(part));
}

IndexRange MeshRenderer::InView(const Part& part, Vector2 position, const Rect& view)
{
    const Vector2 min = Vector2(view.x, view.y) - position;
    const Vector2 max = Vector2(view.x + view.width, view.y + view.height) - position;
    const auto runs = std::span(_runs).subspan(part.firstRun, part.runCount);
    const auto shows = [&](const Run& run) {
        return run.max.x >= min.x && run.min.x <= max.x && run.max.y >= min.y && run.min.y <= max.y;
    };
    const auto first = std::ranges::find_if(runs, shows);
    if (first == runs.end())
        return {0, 0};
    const auto last = std::ranges::find_if(runs.rbegin(), runs.rend(), shows).base();
    const auto indexOf = [&](auto run) {
        return static_cast<uint32_t>(
            std::min(3 * RunTriangles * static_cast<size_t>(run - runs.begin()), part.indexCount));
    };
    _pieces.clear();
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
    if (!submesh.kept || submesh.keptAt != position) {
        submesh.kept = std::make_shared<KeptMesh>();
        submesh.keptAt = position;
    }
    const auto vertices = std::span(_vertices).subspan(submesh.firstVertex, submesh.vertexCount);
    const auto triangles = std::span(_indices).subspan(submesh.firstIndex, submesh.indexCount);
    const IndexRange drawn = InView(submesh, position, batch.VisibleArea());
    batch.DrawKept(nullptr, *submesh.kept, vertices, triangles, position, drawn, _pieces);
}

} // namespace Quorvale::Engine
