#include "rendering/ChunkletGO.h"

#include "core/assets/ResourceManager.h"
#include "core/pools/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/ChunkletGoLayer.h"

namespace Quorvale {

ChunkletGO* ChunkletGO::CreatePooled()
{
    return &Engine::Instantiate<ChunkletGO>("Chunklet");
}

void ChunkletGO::Awake()
{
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

void ChunkletGO::Init(Vector2i worldPos, bool isEmpty)
{
    GetGameObject().SetLocalPosition(worldPos.ToVector2());
    GetGameObject().SetActive(!isEmpty);
}

void ChunkletGO::RenderMesh(const MeshData& meshData, bool isEmpty)
{
    GetGameObject().SetActive(!isEmpty);
    _liquidDepths->RenderMesh(meshData, isEmpty);
    _layerBehind->RenderMesh(meshData, isEmpty);
    _layerInFront->RenderMesh(meshData, isEmpty);
}

void ChunkletGO::Dispose()
{
    ObjectPool::Put(*this);
}

void ChunkletGO::OnGetFromPool()
{
    _liquidDepths->ClearMesh();
    _layerBehind->ClearMesh();
    _layerInFront->ClearMesh();
}

} // namespace Quorvale
