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
    material.mainTexture = atlas->mainTexture;
    material.textureOffset = grid.Place(cell).ToVector2() * grid.cellSize;
    material.textureScale = grid.cellSize;
    return true;
}

} // namespace Quorvale
