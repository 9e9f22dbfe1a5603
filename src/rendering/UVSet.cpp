/*
 * Finds which cell of which atlas file a tile, wall or liquid is drawn from. UVSet picks a cell of
 * the full logical grid, from JSON tables, fixed strips or a variant chosen by place;
 * AtlasGrid::Place then turns it into the slot of a packed file, and AtlasGrid::Of gives the cell
 * size that fits that file. The tables and packed atlases are read at first use and kept in
 * function-local statics, which the grids point into.
 */
#include "rendering/UVSet.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/files/Resources.h"
#include "rendering/MeshData.h"

#include <algorithm>
#include <optional>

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
        // Names that are no ItemId are passed over. Water and lava are too, as their cells come
        // from the strips above.
        if (!id || *id == ItemId::Water || *id == ItemId::Lava)
            continue;
        for (const Engine::Json& cell : cells.Elements())
            table.at(static_cast<size_t>(*id)).emplace_back(cell[0].AsInt(), cell[1].AsInt());
    }
    return table;
}

constexpr int BlockGridSide = 64;
constexpr int WallGridSide = 32; // and the objects'

// The cells of one packed file as its description gives them: the cells of the grid that have a picture, in the order
// that they lie in the file, row by row from its lower left. The file is as wide as the grid. Gives the file's share
// of a cell's size, or nothing if the file cannot hold them.
std::optional<Vector2> ReadPackedCells(const Engine::Json& description, std::uint8_t atlas, bool hasEmptyCell,
                                       PackedAtlases& packed)
{
    const std::vector<Engine::Json> cells = description["cells"].Elements();
    const Vector2 size = description["size"].AsVector2();
    const int side = packed.side;
    const int cellPixels = static_cast<int>(size.x) / side;
    // A file of 2048 by 1024 with 64 cells to a row has cells of 32 pixels, and so 64 * 32 = 2048
    // slots. A file narrower than the grid gives no slots, which also avoids dividing by zero.
    const size_t slots = cellPixels > 0 ? static_cast<size_t>(side) * (static_cast<int>(size.y) / cellPixels) : 0;
    if (cells.size() + (hasEmptyCell ? 1 : 0) > slots) {
        Engine::Log::Error("A packed atlas lists {} cells, and has room for {}", cells.size(), slots);
        return std::nullopt;
    }
    const auto slot = [&](size_t index) {
        return AtlasCell{Vector2i(static_cast<int>(index % side), static_cast<int>(index / side)), atlas};
    };
    // The slot after the last picture is the empty one, hence the extra slot asked for above. It
    // fills every place first, and the loop below then overwrites those that have a picture;
    // filling later would wipe them.
    if (hasEmptyCell)
        std::ranges::fill(packed.places, slot(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vector2i cell(cells[i][0].AsInt(), cells[i][1].AsInt());
        if (cell.x >= 0 && cell.y >= 0 && cell.x < side && cell.y < side)
            packed.places[static_cast<size_t>(cell.y * side + cell.x)] = slot(i);
    }
    // The file is as wide as the grid but may be lower, so a cell takes a larger share of its
    // height: 2048 by 1024 gives (1, 2).
    return Vector2(1, size.x / size.y);
}

// "Art/Tiles/Tiles.json", and those of the places that it names ("Art/Tiles/TilesSand.json"), after which the empty
// cell of the shared atlas shows every other cell of the grid, and a cell past the grid. A file of the whole grid
// lists no cells, and is not packed.
PackedAtlases ReadPackedAtlases(const std::string& name, int side)
{
    const std::string folder = "Art/Tiles/";
    const Engine::Json description = Engine::Resources::ReadJson(folder + name + ".json");
    if (description["cells"].Elements().empty())
        return {};
    // One place more than the grid has cells: the last stands for any cell outside it, and keeps
    // the empty slot.
    PackedAtlases packed{
        {folder + name + ".png"}, {}, std::vector<AtlasCell>(static_cast<size_t>(side * side) + 1), side};
    const auto scale = ReadPackedCells(description, 0, true, packed);
    if (!scale)
        return {};
    packed.scales.push_back(*scale);
    for (const Engine::Json& place : description["places"].Elements()) {
        const std::string file = folder + name + place.AsString();
        if (packed.files.size() >= MeshData::MostAtlases) {
            Engine::Log::Error("{} is spread over more atlases than the game draws from", name);
            break;
        }
        const auto atlas = static_cast<std::uint8_t>(packed.files.size());
        const auto placeScale = ReadPackedCells(Engine::Resources::ReadJson(file + ".json"), atlas, false, packed);
        // A refused file has changed no places, and is added to neither list, so files and scales
        // stay in step and the next file takes its number.
        if (!placeScale)
            continue;
        packed.files.push_back(file + ".png");
        packed.scales.push_back(*placeScale);
    }
    return packed;
}

// Keeps the address of the packed atlases, so they must outlive the grid; the callers pass
// statics. With nothing packed the pointer is null, and cells are used as they are.
AtlasGrid PackedGrid(const PackedAtlases& packed, Vector2 cellSize, Vector2 inset)
{
    return {cellSize, inset, packed.places.empty() ? nullptr : &packed};
}

const PackedAtlases& BlockAtlases()
{
    static const PackedAtlases packed = ReadPackedAtlases("Tiles", BlockGridSide);
    return packed;
}

const PackedAtlases& WallAtlases()
{
    static const PackedAtlases packed = ReadPackedAtlases("Wall", WallGridSide);
    return packed;
}

const PackedAtlases& ObjectAtlases()
{
    static const PackedAtlases packed = ReadPackedAtlases("NonColliders", WallGridSide);
    return packed;
}

const AtlasGrid& ObjectGrid()
{
    static const AtlasGrid grid =
        PackedGrid(ObjectAtlases(), Vector2(Constants::TileSize_1kAtlas), Vector2(Constants::TexCrc_1kAtlas));
    return grid;
}

const AtlasGrid& BlockGrid()
{
    static const AtlasGrid grid =
        PackedGrid(BlockAtlases(), Vector2(Constants::TileSize_2kAtlas), Vector2(Constants::TexCrc_2kAtlas));
    return grid;
}

const AtlasGrid& WallGrid()
{
    static const AtlasGrid grid =
        PackedGrid(WallAtlases(), Vector2(Constants::TileSize_1kAtlas), Vector2(Constants::TexCrc_1kAtlas));
    return grid;
}

} // namespace

// The places lie row by row: with a side of 64, cell (3, 2) is entry 2 * 64 + 3 = 131.
AtlasCell AtlasGrid::Place(Vector2i cell) const
{
    if (!packed)
        return {cell};
    const int side = packed->side;
    const bool isInGrid = cell.x >= 0 && cell.y >= 0 && cell.x < side && cell.y < side;
    return isInGrid ? packed->places[static_cast<size_t>(cell.y * side + cell.x)] : packed->places.back();
}

AtlasGrid AtlasGrid::Of(size_t atlas) const
{
    if (!packed || atlas >= packed->scales.size())
        return *this;
    // The inset is scaled with the cell, so that it stays the same number of pixels in a lower
    // file.
    return {cellSize * packed->scales[atlas], inset * packed->scales[atlas], packed};
}

// Empty for the other submeshes, and also for these three when their atlas is not packed.
std::span<const std::string> Helper::AtlasesOf(Submesh submesh)
{
    switch (submesh) {
    case Submesh::Tiles: return BlockAtlases().files;
    case Submesh::Wall: return WallAtlases().files;
    case Submesh::NonColliders: return ObjectAtlases().files;
    default: return {};
    }
}

AtlasGrid Helper::GetMaskSize()
{
    return {Vector2(Constants::TileSize_2kAtlas), Vector2(Constants::TexCrc_2kAtlas)};
}

AtlasGrid Helper::GetTileSize(const TileData& tileData, ChunkletLayer layer)
{
    switch (layer) {
    case ChunkletLayer::Liquid: return GetMaskSize();
    case ChunkletLayer::Wall: return WallGrid();
    case ChunkletLayer::Main: {
        const Submesh submesh = tileData.GetTileSettings().GetSubmesh();
        return submesh == Submesh::Tiles ? BlockGrid() : submesh == Submesh::NonColliders ? ObjectGrid() : AtlasGrid{};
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
    // A kind with a single cell shows it whatever its decor id. Otherwise the decor id is the
    // index, and one past the list gives NoCell.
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
    // The table holds only the first cell of the strip, and the decor id steps to the right from
    // there: a first cell of (4, 10) with decor 3 gives (7, 10).
    case ChunkletLayer::Main: return GetUV(tileData.tileId, 0) + alongStrip;
    case ChunkletLayer::Wall: return GetUV(tileData.wallId, 0) + Vector2i(tileData.wallDecorId, 0);
    case ChunkletLayer::Liquid:
        if (!tileData.ContainsLiquid())
            return NoCell;
        return (tileData.ContainsWater() ? WaterStrip : LavaStrip) + alongStrip;
    default: return GetUV(tileData.tileId, tileData.tileDecorId);
    }
}

// A fixed hash from 0 to 65535 without any state, so that a place gets the same number each time
// its mesh is built. The high bits are taken, as they are the best mixed after a multiplication.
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
    // Only plain cells are varied: a wall with decor 0, or a main tile whose decor is a multiple
    // of 32, such as 0, 32 or 64. Any other decor id picks a particular picture, which a variant
    // would replace.
    const bool isPlain =
        isWall ? tileData.wallDecorId == 0 : layer == ChunkletLayer::Main && tileData.tileDecorId % PageWidth == 0;
    const auto kind = static_cast<size_t>(isWall ? tileData.wallId : tileData.tileId);
    if (isPlain && kind < variants.size()) {
        // The one choice more than there are variants stands for the usual cell: with 3 variants,
        // 0 to 2 pick one and 3 falls through to GetUV. A kind without variants gets 0, which also
        // falls through.
        const size_t choice = Scramble(place) % (variants[kind].size() + 1);
        if (choice < variants[kind].size())
            return variants[kind][choice];
    }
    return GetUV(tileData, layer);
}

} // namespace Quorvale
