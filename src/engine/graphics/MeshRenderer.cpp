#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>

#include <limits>

namespace Quorvale::Engine {

void MeshRenderer::Clear()
{
    _vertices.clear();
    _indices.clear();
    _submeshes.clear();
}

void MeshRenderer::AddSubmesh(std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                              MaterialPtr material, int orderOffset)
{
    constexpr uint32_t NotKept = std::numeric_limits<uint32_t>::max();
    // Where each given vertex went among the part's own, in the order the triangles first use them.
    thread_local std::vector<uint32_t> keptAs;
    keptAs.assign(vertices.size(), NotKept);
    Part part{_vertices.size(), 0, _indices.size(), triangles.size(), {}, {}, std::move(material), orderOffset, {}, {}};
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
    _submeshes.push_back(std::move(part));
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
    batch.DrawKept(nullptr, *submesh.kept, vertices, triangles, position);
}

} // namespace Quorvale::Engine
