#include "rendering/ChunkletGO.h"

#include "core/assets/ResourceManager.h"
#include "core/pools/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/ChunkletGoLayer.h"

#include <algorithm>

namespace Quorvale {

ChunkletGO* ChunkletGO::CreatePooled()
{
    return &Engine::Instantiate<ChunkletGO>("Chunklet");
}

std::vector<const ChunkletGO*>& ChunkletGO::Everyone()
{
    static std::vector<const ChunkletGO*> everyone;
    return everyone;
}

void ChunkletGO::Awake()
{
    Everyone().push_back(this);
    using Engine::GameObject;
    using Engine::SortingLayer;
    static constexpr Submesh Liquids[] = {Submesh::Water};
    _liquidDepths = &GameObject::Create("LiquidDepths", &GetGameObject())
                         .AddComponent<ChunkletGoLayer>(Liquids, SortingLayer::Background, -51);
    _liquidDepths->SetMaterial(Engine::Material::Load(ResourceManager::LiquidDepthsMaterial));
    _layerBehind = &GameObject::Create("Behind", &GetGameObject())
                        .AddComponent<ChunkletGoLayer>(MeshData::BackgroundIds, SortingLayer::Background, -50);
    _layerInFront = &GameObject::Create("InFront", &GetGameObject())
                         .AddComponent<ChunkletGoLayer>(MeshData::ForegroundIds, SortingLayer::Foreground, 50);
}

void ChunkletGO::OnDestroy()
{
    std::erase(Everyone(), this);
    ++_shownVersion;
}

void ChunkletGO::Init(Vector2i worldPos, bool isEmpty)
{
    GetGameObject().SetLocalPosition(worldPos.ToVector2());
    GetGameObject().SetActive(!isEmpty);
    ++_shownVersion;
}

void ChunkletGO::RenderMesh(const MeshData& meshData, bool isEmpty)
{
    GetGameObject().SetActive(!isEmpty);
    _liquidDepths->RenderMesh(meshData, isEmpty);
    _layerBehind->RenderMesh(meshData, isEmpty);
    _layerInFront->RenderMesh(meshData, isEmpty);
    KeepOpaque(isEmpty ? OpaqueCells{} : meshData.Opaque());
}

// Taken with the mesh it belongs to, so that what lies behind a newly opened cell is drawn in the same frame.
void ChunkletGO::KeepOpaque(const OpaqueCells& cells)
{
    _shownOpaque = cells;
    ++_shownVersion;
}

// A pooled object holds no mesh, since the chunklet that it shows next may be far smaller than the largest it ever
// showed.
void ChunkletGO::Dispose()
{
    ClearMeshes();
    ObjectPool::Put(*this);
}

void ChunkletGO::OnGetFromPool()
{
    ClearMeshes();
}

void ChunkletGO::ClearMeshes()
{
    _liquidDepths->ClearMesh();
    _layerBehind->ClearMesh();
    _layerInFront->ClearMesh();
    KeepOpaque({});
}

} // namespace Quorvale
