#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale::Engine {

void MeshRenderer::SetVertices(std::span<const Vertex> vertices)
{
    _vertices.assign(vertices.begin(), vertices.end());
    _indices.clear();
    _submeshes.clear();
    _min = _max = vertices.empty() ? Vector2() : vertices.front().position;
    for (const Vertex& vertex : vertices) {
        _min = glm::min(_min, vertex.position);
        _max = glm::max(_max, vertex.position);
    }
}

void MeshRenderer::AddSubmesh(std::span<const uint32_t> triangles, MaterialPtr material, int orderOffset)
{
    _submeshes.push_back({_indices.size(), triangles.size(), std::move(material), orderOffset});
    _indices.insert(_indices.end(), triangles.begin(), triangles.end());
}

void MeshRenderer::Draw(QuadBatch& batch, int part)
{
    const Vector2 position = GetGameObject().Position();
    if (batch.IsOutside(_min + position, _max + position))
        return;
    const Part& submesh = _submeshes[part];
    batch.SetMaterial(submesh.material.get());
    batch.Draw(nullptr, _vertices, std::span(_indices).subspan(submesh.firstIndex, submesh.indexCount), position);
}

} // namespace Quorvale::Engine
