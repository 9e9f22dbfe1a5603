#include "rendering/particles/TileMaterials.h"

#include "catalogue/TileSettings.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/Material.h"
#include "rendering/UVSet.h"

namespace Quorvale {

bool TileMaterials::ShowCell(Engine::Material& material, const TileData& tileData, ChunkletLayer layer)
{
    const Submesh submesh = tileData.GetTileSettings(layer).GetSubmesh();
    const Engine::MaterialPtr atlas = Main::Instance().GetResourceManager().GetChunkletMaterial(submesh);
    if (!atlas || !atlas->mainTexture)
        return false;

    Vector2i cell;
    if (layer == ChunkletLayer::Main)
        cell = UVSet::GetUV(tileData.tileId, tileData.tileDecorId);
    else if (layer == ChunkletLayer::Wall)
        cell = UVSet::GetUV(tileData.wallId, tileData.wallDecorId);

    const AtlasGrid grid = Helper::GetTileSize(tileData, layer);
    const AtlasCell found = grid.Place(cell);
    const std::span<const std::string> atlases = Helper::AtlasesOf(submesh);
    material.mainTexture = found.atlas == 0 || found.atlas >= atlases.size()
                               ? atlas->mainTexture
                               : Engine::Texture::Load(atlases[found.atlas]);
    material.textureOffset = found.cell.ToVector2() * grid.Of(found.atlas).cellSize;
    material.textureScale = grid.Of(found.atlas).cellSize;
    return true;
}

} // namespace Quorvale
