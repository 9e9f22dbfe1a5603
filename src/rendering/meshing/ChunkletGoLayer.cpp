#include "rendering/meshing/ChunkletGoLayer.h"

#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"

namespace Quorvale {

void ChunkletGoLayer::Awake()
{
    _renderer = &GetGameObject().AddComponent<Engine::MeshRenderer>();
    _renderer->SetSortingLayer(_sortingLayer);
    _renderer->SetSortingOrder(_orderInLayer);
}

void ChunkletGoLayer::RenderMesh(const MeshData& meshData, bool isEmpty)
{
    if (isEmpty) {
        ClearMesh();
        return;
    }
    const ResourceManager& resources = Main::Instance().GetResourceManager();
    _renderer->SetVertices(meshData.Vertices(MeshData::GetMeshId(_submeshes.front())));
    for (int order = 0; Submesh submesh : _submeshes) {
        if (const auto triangles = meshData.Triangles(submesh); !triangles.empty())
            _renderer->AddSubmesh(triangles, _material ? _material : resources.GetChunkletMaterial(submesh), order);
        ++order;
    }
}

void ChunkletGoLayer::ClearMesh()
{
    _renderer->Clear();
}

} // namespace Quorvale
