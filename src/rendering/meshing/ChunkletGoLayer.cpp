/*
 * Hands a chunklet's triangle lists to a mesh renderer, with a material and a sorting order for
 * each. ForEachList holds the painting order, and RenderMesh walks it twice: first to count, so
 * that room can be reserved at once, then to add. Awake must run before RenderMesh or ClearMesh,
 * since it creates the renderer and loads the mural materials.
 */
#include "rendering/meshing/ChunkletGoLayer.h"

#include "core/assets/ResourceManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "rendering/MeshData.h"
#include "rendering/UVSet.h"
#include "rendering/particles/TileMaterials.h"

#include <algorithm>
#include <cstdint>

namespace Quorvale {

// ForEachList uses one index for both arrays and for MuralLayer, so their sizes and order must
// agree.
static_assert(ResourceManager::MuralMaterials.size() == MeshData::MuralsBefore.size());

namespace {

// The material of a layer of murals that draws from another of their atlases: the layer's own, with that atlas. One
// for all chunklets, made at its first use; the atlas's picture leaves the device by itself when nothing draws it.
const Engine::MaterialPtr& MuralMaterialOf(MuralLayer layer, size_t atlas, const Engine::MaterialPtr& shared)
{
    static std::array<std::array<Engine::MaterialPtr, Murals::MostAtlases>, MeshData::MuralsBefore.size()> materials;
    Engine::MaterialPtr& material = materials[static_cast<size_t>(layer)][atlas];
    // Without a shared material the entry stays null and is tried again at the next call.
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
    // The vertices come from the first submesh's mesh, so the layer's submeshes must share that
    // mesh and there must be at least one.
    const auto vertices = meshData.Vertices(MeshData::GetMeshId(_submeshes.front()));
    size_t lists = 0;
    size_t indices = 0;
    ForEachList(meshData, [&](std::span<const std::uint32_t> triangles, const auto&, int) {
        ++lists;
        indices += triangles.size();
    });
    _renderer->Clear();
    // A list keeps only the vertices that it uses.
    _renderer->Reserve(std::min(vertices.size(), indices), indices, lists);
    ForEachList(meshData, [&](std::span<const std::uint32_t> triangles, const auto& material, int order) {
        _renderer->AddSubmesh(vertices, triangles, material(), order);
    });
}

// The order also advances past empty lists, so a submesh has the same order in every chunklet of
// this layer. For two submeshes with one mural layer before the second, the orders are 0, 1 and 2;
// atlases of one layer share an order. The material is passed as a call, so the counting pass
// makes none.
template <class Visit>
void ChunkletGoLayer::ForEachList(const MeshData& meshData, const Visit& visit) const
{
    const auto visitSome = [&visit](std::span<const std::uint32_t> triangles, const auto& material, int order) {
        if (!triangles.empty())
            visit(triangles, material, order);
    };
    for (int order = 0; Submesh submesh : _submeshes) {
        for (size_t i = 0; i < MeshData::MuralsBefore.size(); ++i) {
            // With a material of its own the layer skips the murals, and they take up no order.
            if (MeshData::MuralsBefore[i] != submesh || _material)
                continue;
            const auto layer = static_cast<MuralLayer>(i);
            const Engine::MaterialPtr& shared = _muralMaterials[i];
            for (size_t atlas = 0; atlas < Murals::Atlases().size(); ++atlas) {
                visitSome(
                    meshData.Triangles(layer, atlas),
                    [&] { return atlas == 0 ? shared : MuralMaterialOf(layer, atlas, shared); }, order);
            }
            ++order;
        }
        if (_material) {
            visitSome(meshData.Triangles(submesh), [this] { return _material; }, order);
        } else {
            // A submesh without atlases still has one list, at index 0, which a count of zero
            // would leave out.
            const size_t atlases = std::max<size_t>(Helper::AtlasesOf(submesh).size(), 1);
            for (size_t atlas = 0; atlas < atlases; ++atlas) {
                visitSome(
                    meshData.Triangles(submesh, atlas),
                    [submesh, atlas] { return TileMaterials::AtlasMaterial(submesh, atlas); }, order);
            }
        }
        ++order;
    }
}

void ChunkletGoLayer::ClearMesh()
{
    _renderer->Release();
}

} // namespace Quorvale
