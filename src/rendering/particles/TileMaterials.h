#pragma once

#include "catalogue/cells/TileData.h"
#include "catalogue/ids/Submesh.h"
#include "engine/math/Vector2.h"
#include "world/light/LightData.h"

#include <memory>

namespace Quorvale {

namespace Engine {
class Material;
}

// Makes materials look like a cell of the world.
namespace TileMaterials {

// The value of "_BlockLight" for something that stands in a cell with this light.
inline Vector4 BlockLight(LightData light)
{
    return {Vector2(light.skyLight, light.blockLight) / static_cast<float>(LightData::Full), 1, 0};
}

// What a submesh's cells draw with from one of its atlases (Helper::AtlasesOf): the submesh's own material for the
// first, and for another the same drawing from that atlas, made at its first use and shared by all. Null where the
// submesh has no material.
std::shared_ptr<Engine::Material> AtlasMaterial(Submesh submesh, size_t atlas);

// Narrows the material to the atlas cell of one layer of a tile. With no atlas it changes nothing and answers false.
bool ShowCell(Engine::Material& material, const TileData& tileData, ChunkletLayer layer);

} // namespace TileMaterials
} // namespace Quorvale
