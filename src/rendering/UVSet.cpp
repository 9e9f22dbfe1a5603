#include "rendering/UVSet.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "engine/base/Json.h"
#include "engine/files/Resources.h"

#include <vector>

namespace Quorvale {
namespace {

constexpr Vector2i NoCell{0, 0};
constexpr Vector2i WaterStrip{0, 59};
constexpr Vector2i LavaStrip{0, 13};

// By ItemId.
using CellTable = std::vector<std::vector<Vector2i>>;

CellTable ReadCellTable(const char* file)
{
    CellTable table(TileSet::TileCount);
    for (const auto& [name, cells] : Engine::Resources::ReadJson(file).Members()) {
        const auto id = ParseEnum<ItemId>(name);
        if (!id || *id == ItemId::Water || *id == ItemId::Lava)
            continue;
        for (const Engine::Json& cell : cells.Elements())
            table.at(static_cast<size_t>(*id)).emplace_back(cell[0].AsInt(), cell[1].AsInt());
    }
    return table;
}

} // namespace

AtlasGrid Helper::GetTileSize(const TileData& tileData, ChunkletLayer layer)
{
    constexpr AtlasGrid Large{Constants::TileSize_2kAtlas, Constants::TexCrc_2kAtlas};
    constexpr AtlasGrid Small{Constants::TileSize_1kAtlas, Constants::TexCrc_1kAtlas};
    switch (layer) {
    case ChunkletLayer::Liquid: return Large;
    case ChunkletLayer::Wall: return Small;
    case ChunkletLayer::Main: {
        const Submesh submesh = tileData.GetTileSettings().GetSubmesh();
        return submesh == Submesh::Tiles ? Large : submesh == Submesh::NonColliders ? Small : AtlasGrid{};
    }
    default: return {};
    }
}

Vector2i UVSet::GetUV(ItemId itemId, std::uint8_t decorId)
{
    static const CellTable table = ReadCellTable("Art/Tiles/Cells.json");
    const auto index = static_cast<size_t>(itemId);
    if (index >= table.size())
        return NoCell;
    const std::vector<Vector2i>& cells = table[index];
    if (cells.size() == 1)
        return cells.front();
    return decorId < cells.size() ? cells[decorId] : NoCell;
}

Vector2i UVSet::GetUV(const TileData& tileData, ChunkletLayer layer)
{
    const Vector2i alongStrip(tileData.tileDecorId, 0);
    if (!tileData.GetTileSettings(layer).MultipleTiles())
        return EnumHelper::IsMask(tileData.tileId) ? alongStrip : GetUV(tileData.tileId, tileData.tileDecorId);

    switch (layer) {
    case ChunkletLayer::Main: return GetUV(tileData.tileId, 0) + alongStrip;
    case ChunkletLayer::Wall: return GetUV(tileData.wallId, 0) + Vector2i(tileData.wallDecorId, 0);
    case ChunkletLayer::Liquid:
        if (!tileData.ContainsLiquid())
            return NoCell;
        return (tileData.ContainsWater() ? WaterStrip : LavaStrip) + alongStrip;
    default: return GetUV(tileData.tileId, tileData.tileDecorId);
    }
}

std::uint32_t UVSet::Scramble(Vector2i place)
{
    const std::uint32_t mixed = static_cast<std::uint32_t>(place.x * 67 + place.y) * 0x9E3779B1u;
    return ((mixed ^ (mixed >> 15)) * 0x85EBCA6Bu) >> 16;
}

Vector2i UVSet::GetVariedUV(const TileData& tileData, ChunkletLayer layer, Vector2i place)
{
    static const CellTable variants = ReadCellTable("Art/Tiles/Variants.json");
    constexpr int PageWidth = 32;
    const bool isWall = layer == ChunkletLayer::Wall;
    const bool isPlain =
        isWall ? tileData.wallDecorId == 0 : layer == ChunkletLayer::Main && tileData.tileDecorId % PageWidth == 0;
    const auto kind = static_cast<size_t>(isWall ? tileData.wallId : tileData.tileId);
    if (isPlain && kind < variants.size()) {
        const size_t choice = Scramble(place) % (variants[kind].size() + 1);
        if (choice < variants[kind].size())
            return variants[kind][choice];
    }
    return GetUV(tileData, layer);
}

} // namespace Quorvale
