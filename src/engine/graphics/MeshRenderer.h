#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Vertex.h"

#include <vector>

namespace Quorvale::Engine {

// Draws lists of triangles over one set of vertices, each list with a material of its own. The mesh follows the
// object's position; it is neither turned nor scaled.
class MeshRenderer final : public Renderer {
public:
    // Starts a new mesh, with no triangles yet. The memory of the old one is reused.
    void SetVertices(std::span<const Vertex> vertices);
    void AddSubmesh(std::span<const uint32_t> triangles, MaterialPtr material, int orderOffset = 0);
    void Clear() { SetVertices({}); }

    std::span<const Vertex> Vertices() const { return _vertices; }

    int PartCount() const override { return static_cast<int>(_submeshes.size()); }
    int PartOrder(int part) const override { return _submeshes[part].orderOffset; }
    void Draw(QuadBatch& batch, int part) override;

private:
    struct Part {
        size_t firstIndex;
        size_t indexCount;
        MaterialPtr material;
        int orderOffset;
    };

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Part> _submeshes;
    Vector2 _min{};
    Vector2 _max{};
};

} // namespace Quorvale::Engine
