#include "rendering/meshing/ChunkletGoLayer.h"

#include "core/assets/ResourceManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"
#include "rendering/UVSet.h"
#include "rendering/particles/TileMaterials.h"

#include <algorithm>

namespace Quorvale {

static_assert(ResourceManager::MuralMaterials.size() == MeshData::MuralsBefore.size());

namespace {

// The material of a layer of murals that draws from another of their atlases: the layer's own, with that atlas. One
// for all chunklets, made at its first use; the atlas's picture leaves the device by itself when nothing draws it.
const Engine::MaterialPtr& MuralMaterialOf(MuralLayer layer, size_t atlas, const Engine::MaterialPtr& shared)
{
    static std::array<std::array<Engine::MaterialPtr, Murals::MostAtlases>, MeshData::MuralsBefore.size()> materials;
    Engine::MaterialPtr& material = materials[static_cast<size_t>(layer)][atlas];
    if (!material && shared)
        material = shared->WithTexture(std::string(Murals::Atlases()[atlas]));
    return material;
}

} // namespace

void ChunkletGoLayer::Awake()
{
    _renderer = &GetGameObject().AddComponent<Engine::MeshRenderer>();
    _renderer->SetSortingLayer(_sortingLayer);
    _renderer->SetSortingOrder(_orderInLayer);
    for (const char* name : ResourceManager::MuralMaterials)
        _muralMaterials.push_back(Engine::Material::Load(name));
}

void ChunkletGoLayer::RenderMesh(const MeshData& meshData, bool isEmpty)
{
    if (isEmpty) {
        ClearMesh();
        return;
    }
    _renderer->Clear();
    const auto vertices = meshData.Vertices(MeshData::GetMeshId(_submeshes.front()));
    for (int order = 0; Submesh submesh : _submeshes) {
        for (size_t i = 0; i < MeshData::MuralsBefore.size(); ++i) {
            if (MeshData::MuralsBefore[i] == submesh && !_material)
                AddMural(meshData, vertices, static_cast<MuralLayer>(i), order++);
        }
        if (_material) {
            if (const auto triangles = meshData.Triangles(submesh); !triangles.empty())
                _renderer->AddSubmesh(vertices, triangles, _material, order);
        } else {
            AddSubmesh(meshData, vertices, submesh, order);
        }
        ++order;
    }
}

void ChunkletGoLayer::AddMural(const MeshData& meshData, std::span<const Engine::Vertex> vertices, MuralLayer layer,
                               int order)
{
    const Engine::MaterialPtr& shared = _muralMaterials[static_cast<size_t>(layer)];
    for (size_t atlas = 0; atlas < Murals::Atlases().size(); ++atlas) {
        if (const auto triangles = meshData.Triangles(layer, atlas); !triangles.empty())
            _renderer->AddSubmesh(vertices, triangles, atlas == 0 ? shared : MuralMaterialOf(layer, atlas, shared),
                                  order);
    }
}

void ChunkletGoLayer::AddSubmesh(const MeshData& meshData, std::span<const Engine::Vertex> vertices, Submesh submesh,
                                 int order)
{
    const size_t atlases = std::max<size_t>(Helper::AtlasesOf(submesh).size(), 1);
    for (size_t atlas = 0; atlas < atlases; ++atlas) {
        if (const auto triangles = meshData.Triangles(submesh, atlas); !triangles.empty())
            _renderer->AddSubmesh(vertices, triangles, TileMaterials::AtlasMaterial(submesh, atlas), order);
    }
}

void ChunkletGoLayer::ClearMesh()
{
    _renderer->Release();
}

} // namespace Quorvale
