/*
 * Finds the material a submesh draws with from a given atlas, and narrows another material to one
 * tile's cell in that atlas. ShowCell goes through AtlasMaterial both for its check and for the
 * texture, so what it dresses samples the same atlas as the cells it imitates. Materials made for
 * atlases after the first stay in a table for the life of the process.
 */
#include "rendering/particles/TileMaterials.h"

#include "catalogue/TileSettings.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/Material.h"
#include "rendering/MeshData.h"
#include "rendering/UVSet.h"

#include <array>

namespace Quorvale {

Engine::MaterialPtr TileMaterials::AtlasMaterial(Submesh submesh, size_t atlas)
{
    Engine::MaterialPtr shared = Main::Instance().GetResourceManager().GetChunkletMaterial(submesh);
    if (atlas == 0 || !shared)
        return shared;
    static std::array<std::array<Engine::MaterialPtr, MeshData::MostAtlases>,
                      MeshData::ForegroundIds.size() + MeshData::BackgroundIds.size()>
        materials;
    // Both at() calls check their index, so an atlas of MeshData::MostAtlases or more throws
    // rather than reading past the table.
    Engine::MaterialPtr& material = materials.at(static_cast<size_t>(submesh)).at(atlas);
    if (!material)
        material = shared->WithTexture(Helper::AtlasesOf(submesh)[atlas]);
    return material;
}

bool TileMaterials::ShowCell(Engine::Material& material, const TileData& tileData, ChunkletLayer layer)
{
    const Submesh submesh = tileData.GetTileSettings(layer).GetSubmesh();
    if (const Engine::MaterialPtr shared = AtlasMaterial(submesh, 0); !shared || !shared->mainTexture)
        return false;

    Vector2i cell;
    if (layer == ChunkletLayer::Main)
        cell = UVSet::GetUV(tileData.tileId, tileData.tileDecorId);
    else if (layer == ChunkletLayer::Wall)
        cell = UVSet::GetUV(tileData.wallId, tileData.wallDecorId);

    const AtlasGrid grid = Helper::GetTileSize(tileData, layer);
    const AtlasCell found = grid.Place(cell);
    const size_t atlas = found.atlas < Helper::AtlasesOf(submesh).size() ? found.atlas : 0;
    material.mainTexture = AtlasMaterial(submesh, atlas)->mainTexture;
    // The cell's place in the grid times the size of one cell: with a cellSize of 1/16 each way,
    // cell (3, 2) gives the offset (0.1875, 0.125).
    material.textureOffset = found.cell.ToVector2() * grid.Of(found.atlas).cellSize;
    material.textureScale = grid.Of(found.atlas).cellSize;
    return true;
}

} // namespace Quorvale
