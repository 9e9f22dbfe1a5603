#pragma once

#include "catalogue/ids/Submesh.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/Vertex.h"
#include "engine/scene/Behaviour.h"
#include "rendering/Murals.h"

#include <span>
#include <vector>

namespace Quorvale {

namespace Engine {
class MeshRenderer;
}
class MeshData;

// Draws one of a chunklet's two meshes. Faces overhang their chunklet, so each submesh has a sorting order of its
// own and is painted for all chunklets before the next.
class ChunkletGoLayer final : public Engine::Behaviour {
public:
    // The submeshes are in painting order.
    ChunkletGoLayer(std::span<const Submesh> submeshes, Engine::SortingLayer sortingLayer, int orderInLayer)
        : _submeshes(submeshes), _sortingLayer(sortingLayer), _orderInLayer(orderInLayer)
    {
    }

    // In place of the submeshes' own; such a layer paints no murals.
    void SetMaterial(Engine::MaterialPtr material) { _material = std::move(material); }

    void RenderMesh(const MeshData& meshData, bool isEmpty);
    // Shows nothing, and keeps no memory for a mesh: the next may be another chunklet's.
    void ClearMesh();

private:
    void Awake() override;
    // Each list of triangles that the layer paints, in painting order, with a call that gives its material and with
    // its sorting order: the murals before a submesh and the submesh, each a list for each atlas that it draws from.
    template <class Visit>
    void ForEachList(const MeshData& meshData, const Visit& visit) const;

    std::span<const Submesh> _submeshes;
    Engine::SortingLayer _sortingLayer;
    int _orderInLayer;
    Engine::MaterialPtr _material;
    std::vector<Engine::MaterialPtr> _muralMaterials;
    Engine::MeshRenderer* _renderer = nullptr;
};

} // namespace Quorvale
