#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Vertex.h"
#include "engine/math/Rect.h"

#include <memory>
#include <vector>

namespace Quorvale::Engine {

// Draws lists of triangles, each list with a material of its own. The mesh follows the object's position; it is
// neither turned nor scaled. Each list keeps the vertices it uses, one after another, with their bounds, so that a
// list wholly in view is copied as it is and one wholly out of it is passed over. A device may keep each list's copy
// (KeptMesh) from its first draw until the mesh is made again or its object moves; of a list across the view's edge,
// it draws only the triangles from the first run of them that may show to the last, or only the runs that may show.
class MeshRenderer final : public Renderer {
public:
    // Starts a new mesh, with no triangles yet. The memory of the old one is reused.
    void Clear();
    // The same, and lets go of that memory, for a renderer that may next show a mesh of another size or none.
    void Release();
    // Room for a mesh of about that many vertices, indices and lists, taken at once: a renderer that kept no memory
    // need not grow to it step by step.
    void Reserve(size_t vertices, size_t indices, size_t parts);
    // The triangles index `vertices`; only the vertices they use are kept.
    void AddSubmesh(std::span<const Vertex> vertices, std::span<const uint32_t> triangles, MaterialPtr material,
                    int orderOffset = 0);

    std::span<const Vertex> Vertices() const { return _vertices; }

    int PartCount() const override { return static_cast<int>(_submeshes.size()); }
    int PartOrder(int part) const override { return _submeshes[part].orderOffset; }
    bool IsOutside(int part, Vector2 min, Vector2 max) const override;
    void Draw(QuadBatch& batch, int part) override;

private:
    struct Part {
        size_t firstVertex;
        size_t vertexCount;
        size_t firstIndex;
        size_t indexCount;
        Vector2 min;
        Vector2 max;
        MaterialPtr material;
        int orderOffset;
        std::shared_ptr<KeptMesh> kept; // made at the first draw, with the object's position then
        Vector2 keptAt{};
        size_t firstRun;
        size_t runCount;
        Vector2 uvPerUnit{}; // DrawCall::uvPerUnit
    };

    // The bounds of a run of a part's triangles, one after another. A chunklet's are made cell by cell, so that most
    // runs of one that crosses the view's edge lie wholly outside it, and its device's copy is drawn without them.
    struct Run {
        Vector2 min;
        Vector2 max;
    };

    // Of the part's triangles, from the first run that may show to the last; the runs of those that may show, one
    // after another, go to _pieces.
    IndexRange InView(const Part& part, Vector2 position, const Rect& view);
    Vector2 LeastUvPerUnit(const Part& part) const;

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices; // each into its part's own vertices
    std::vector<Part> _submeshes;
    std::vector<Run> _runs;
    std::vector<IndexRange> _pieces; // of the part drawn last
};

} // namespace Quorvale::Engine
