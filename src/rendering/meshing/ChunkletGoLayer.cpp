#include "rendering/meshing/ChunkletGoLayer.h"

#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"
#include "rendering/UVSet.h"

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
    if (!material && shared) {
        material = shared->Clone();
        material->mainTexture = Engine::Texture::Load(std::string(Murals::Atlases()[atlas]));
    }
    return material;
}

// The material of a submesh that draws from another of its atlases (Helper::AtlasesOf): its own, with that atlas.
const Engine::MaterialPtr& TileMaterialOf(Submesh submesh, size_t atlas, const Engine::MaterialPtr& shared)
{
    static std::array<std::array<Engine::MaterialPtr, MeshData::MostAtlases>,
                      MeshData::ForegroundIds.size() + MeshData::BackgroundIds.size()>
        materials;
    Engine::MaterialPtr& material = materials.at(static_cast<size_t>(submesh))[atlas];
    if (!material && shared) {
        material = shared->Clone();
        material->mainTexture = Engine::Texture::Load(Helper::AtlasesOf(submesh)[atlas]);
    }
    return material;
}

// The camera moves the world by whole pixels, so that where a step draws an atlas smaller than it is, as the widest
// ones draw them all, the nearest texel looks to the eye as a blend of four does, and costs a quarter of the reads.
// Where it is drawn larger, as in the lens, it still blends.
const Engine::MaterialPtr& Sharp(const Engine::MaterialPtr& material)
{
    if (material && material->mainTexture)
        material->mainTexture->SetFilter(Engine::TextureFilter::PointWhenSmaller);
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
    const ResourceManager& resources = Main::Instance().GetResourceManager();
    _renderer->Clear();
    const auto vertices = meshData.Vertices(MeshData::GetMeshId(_submeshes.front()));
    for (int order = 0; Submesh submesh : _submeshes) {
        for (size_t i = 0; i < MeshData::MuralsBefore.size(); ++i) {
            if (MeshData::MuralsBefore[i] == submesh && !_material)
                AddMural(meshData, vertices, static_cast<MuralLayer>(i), order++);
        }
        if (_material) {
            if (const auto triangles = meshData.Triangles(submesh); !triangles.empty())
                _renderer->AddSubmesh(vertices, triangles, Sharp(_material), order);
        } else {
            AddSubmesh(meshData, vertices, submesh, resources.GetChunkletMaterial(submesh), order);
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
            _renderer->AddSubmesh(vertices, triangles,
                                  Sharp(atlas == 0 ? shared : MuralMaterialOf(layer, atlas, shared)), order);
    }
}

void ChunkletGoLayer::AddSubmesh(const MeshData& meshData, std::span<const Engine::Vertex> vertices, Submesh submesh,
                                 const Engine::MaterialPtr& shared, int order)
{
    const size_t atlases = std::max<size_t>(Helper::AtlasesOf(submesh).size(), 1);
    for (size_t atlas = 0; atlas < atlases; ++atlas) {
        if (const auto triangles = meshData.Triangles(submesh, atlas); !triangles.empty())
            _renderer->AddSubmesh(vertices, triangles,
                                  Sharp(atlas == 0 ? shared : TileMaterialOf(submesh, atlas, shared)), order);
    }
}

void ChunkletGoLayer::ClearMesh()
{
    _renderer->Clear();
}

} // namespace Quorvale
