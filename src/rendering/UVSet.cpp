#include "rendering/UVSet.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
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

constexpr int BlockGridSide = 64;

// The blocks' atlas as its description gives it: the cells of the grid that have a picture, in the order that they
// lie in the file, row by row from its lower left, and after them the empty cell that shows every other cell of the
// grid, and for a cell past the grid. The file is as wide as the grid; a file of the whole grid lists none.
struct PackedAtlas {
    Vector2 scale{1}; // of a cell's size in texture coordinates, to that in the whole grid
    std::vector<Vector2i> places;
};

PackedAtlas ReadPackedAtlas()
{
    const Engine::Json description = Engine::Resources::ReadJson("Art/Tiles/Tiles.json");
    const std::vector<Engine::Json> cells = description["cells"].Elements();
    const Vector2 size = description["size"].AsVector2();
    const int cellPixels = static_cast<int>(size.x) / BlockGridSide;
    const size_t slots =
        cellPixels > 0 ? static_cast<size_t>(BlockGridSide) * (static_cast<int>(size.y) / cellPixels) : 0;
    if (cells.empty())
        return {};
    if (cells.size() >= slots) {
        Engine::Log::Error("The blocks' atlas lists {} cells, and has room for {}", cells.size(), slots);
        return {};
    }
    const auto slot = [](size_t index) {
        return Vector2i(static_cast<int>(index % BlockGridSide), static_cast<int>(index / BlockGridSide));
    };
    PackedAtlas packed{{1, size.x / size.y},
                       std::vector<Vector2i>(BlockGridSide * BlockGridSide + 1, slot(cells.size()))};
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vector2i cell(cells[i][0].AsInt(), cells[i][1].AsInt());
        if (cell.x >= 0 && cell.y >= 0 && cell.x < BlockGridSide && cell.y < BlockGridSide)
            packed.places[static_cast<size_t>(cell.y * BlockGridSide + cell.x)] = slot(i);
    }
    return packed;
}

const AtlasGrid& BlockGrid()
{
    static const PackedAtlas packed = ReadPackedAtlas();
    static const AtlasGrid grid{Vector2(Constants::TileSize_2kAtlas) * packed.scale,
                                Vector2(Constants::TexCrc_2kAtlas) * packed.scale,
                                packed.places.empty() ? nullptr : &packed.places};
    return grid;
}

} // namespace

Vector2i AtlasGrid::Place(Vector2i cell) const
{
    if (!places)
        return cell;
    const bool isInGrid = cell.x >= 0 && cell.y >= 0 && cell.x < BlockGridSide && cell.y < BlockGridSide;
    return isInGrid ? (*places)[static_cast<size_t>(cell.y * BlockGridSide + cell.x)] : places->back();
}

AtlasGrid Helper::GetMaskSize()
{
    return {Vector2(Constants::TileSize_2kAtlas), Vector2(Constants::TexCrc_2kAtlas)};
}

AtlasGrid Helper::GetTileSize(const TileData& tileData, ChunkletLayer layer)
{
    const AtlasGrid small{Vector2(Constants::TileSize_1kAtlas), Vector2(Constants::TexCrc_1kAtlas)};
    switch (layer) {
    case ChunkletLayer::Liquid: return GetMaskSize();
    case ChunkletLayer::Wall: return small;
    case ChunkletLayer::Main: {
        const Submesh submesh = tileData.GetTileSettings().GetSubmesh();
        return submesh == Submesh::Tiles ? BlockGrid() : submesh == Submesh::NonColliders ? small : AtlasGrid{};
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
