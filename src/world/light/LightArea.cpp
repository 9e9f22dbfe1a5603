/*
 * Turns cells into the byte planes that the light pass works on: wall, light given off, and air.
 * LightCells keeps two packed bytes for each cell of a chunk, filled all at once by Assign or
 * singly by Set, and LightInputs::Read unpacks a chunk and its two neighbours side by side.
 * InfoRow holds the rules for whole rows and single cells alike, so both ways of filling agree.
 */
#include "world/light/LightArea.h"

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/MathHelper.h"
#include "world/light/LightData.h"

#include <cstring>

namespace Quorvale {
namespace {

constexpr int RowWidth = Constants::ChunkSizeX;
constexpr std::uint8_t AirFlag = LightCells::AirFlag;

// For each id, the block light it gives off, or AirFlag. Every bit pattern has an entry, so a damaged cell needs no
// test.
using NativeTileMap = std::array<std::uint8_t, 1 << 16>;

const NativeTileMap& TileMap()
{
    // Built once, at the first call, so the tile settings have to be ready before any cell is
    // packed.
    static const NativeTileMap map = [] {
        // Starts as zeros: an id that the loop does not fill gives no light and is not air.
        NativeTileMap entries{};
        for (int id = 0; id <= TileSet::TileCount; ++id) {
            const TileSettings& kind = TileSettingsSet::GetTileSettings(static_cast<ItemId>(id));
            if (kind.IsLightSource())
                entries[id] =
                    static_cast<std::uint8_t>(MathHelper::RoundToInt(kind.BrightnessHigh() * LightData::Full / 100));
        }
        // Comes after the loop, so it replaces whatever was entered for air.
        entries[static_cast<int>(ItemId::Air)] = AirFlag;
        return entries;
    }();
    return map;
}

// Every chunk that loads packs all its cells. So the first loop only picks out bytes, and the second, which the
// compiler vectorises, does the rest.
template <std::size_t Count>
struct InfoRow {
    std::array<std::uint8_t, Count> hasWall;
    std::array<std::uint8_t, Count> lightSource;
    std::array<std::uint8_t, Count> isAir;

    InfoRow(const TileData* cells, const NativeTileMap& map)
    {
        std::array<std::uint8_t, Count> tiles;
        std::array<LiquidType, Count> liquids;
#pragma GCC unroll 32
        for (std::size_t x = 0; x < Count; ++x) {
            hasWall[x] = cells[x].wallId != ItemId::Air;
            // The cast keeps any id within the 65536 entries, a negative one too.
            tiles[x] = map[static_cast<std::uint16_t>(cells[x].tileId)];
            liquids[x] = cells[x].liquidType;
        }
        const std::uint8_t water = map[static_cast<int>(ItemId::Water)];
        const std::uint8_t lava = map[static_cast<int>(ItemId::Lava)];
        for (std::size_t x = 0; x < Count; ++x) {
            // A cell has one liquid type, so at least one side is 0 and the OR picks the other.
            const std::uint8_t liquid =
                (liquids[x] == LiquidType::Lava ? lava : 0) | (liquids[x] == LiquidType::Water ? water : 0);
            // Without the flag an air tile counts as 0, so the liquid's light wins there.
            // Otherwise the brighter one counts: a tile of 40 in a liquid of 100 gives 100.
            const std::uint8_t tile = tiles[x] & ~AirFlag;
            lightSource[x] = tile > liquid ? tile : liquid;
            // A cell with liquid in it is not air, even when its tile is.
            isAir[x] = tiles[x] == AirFlag && liquids[x] == LiquidType::None;
        }
    }
};

constexpr int ChunkCells = Constants::ChunkSizeX * Constants::ChunkSizeY;

// The compiler turns these into SSE2 or NEON registers.
constexpr int LaneCount = 16;
using Lanes = std::uint8_t __attribute__((vector_size(LaneCount)));
// ReadColumn steps through a row 16 bytes at a time and would run past its end if a remainder were
// left.
static_assert(RowWidth % LaneCount == 0);

// The light pass's share of a row of cells.
void Pack(const TileData* cells, std::uint8_t* hasWall, std::uint8_t* glow)
{
    const InfoRow<RowWidth> row(cells, TileMap());
    std::memcpy(hasWall, row.hasWall.data(), RowWidth);
    // One byte is enough for both facts, since a cell that counts as air has neither a glowing
    // tile nor a liquid and its light is 0.
    for (int x = 0; x < RowWidth; ++x)
        glow[x] = row.isAir[x] ? LightCells::AirFlag : row.lightSource[x];
}

void ReadColumn(LightInputs& inputs, const LightCells* cells, int firstX, RowBand rows)
{
    // Stands in for a neighbour that is null, as a chunk full of Void, so the loops below need no
    // special case.
    static const LightCells unloaded(std::vector<TileData>(ChunkCells, TileSet::Void));
    const LightCells& column = cells ? *cells : unloaded;

    for (int y = rows.begin; y < rows.end; ++y) {
        const int first = LightArea::Index(firstX, y);
        const std::uint8_t* glow = column.Glow(y * RowWidth);
        std::memcpy(&inputs.hasWall[first], column.HasWall(y * RowWidth), RowWidth);
        for (int x = 0; x < RowWidth; x += LaneCount) {
            Lanes lanes;
            std::memcpy(&lanes, glow + x, LaneCount);
            // The ~ widens the flag to int, and the cast brings the mask back to the size of a
            // lane.
            const Lanes source = lanes & static_cast<std::uint8_t>(~LightCells::AirFlag);
            // Shifts each byte by itself: 128 becomes 1, and a light of 127 or less becomes 0.
            const Lanes isAir = lanes >> 7;
            std::memcpy(&inputs.lightSource[first + x], &source, LaneCount);
            std::memcpy(&inputs.isAir[first + x], &isAir, LaneCount);
        }
    }
}

} // namespace

TileInfo TileInfo::Of(const TileData& cell)
{
    const InfoRow<1> row(&cell, TileMap());
    return {row.hasWall[0], row.lightSource[0], row.isAir[0]};
}

LightCells::LightCells(std::span<const TileData> cells) : _hasWall(ChunkCells), _glow(ChunkCells)
{
    // Without cells the planes only get their size, and Assign has to fill them later.
    if (!cells.empty())
        Assign(cells);
}

void LightCells::Assign(std::span<const TileData> cells)
{
    // The span has to cover the whole chunk, row after row.
    for (int first = 0; first < ChunkCells; first += RowWidth)
        Pack(&cells[first], &_hasWall[first], &_glow[first]);
}

void LightCells::Set(int index, const TileData& cell)
{
    const TileInfo info = TileInfo::Of(cell);
    _hasWall[index] = info.hasWall;
    // The same packing as in Pack, which At takes apart again.
    _glow[index] = info.isAir ? AirFlag : info.lightSource;
}

TileInfo LightCells::At(int index) const
{
    const std::uint8_t glow = _glow[index];
    return {_hasWall[index], static_cast<std::uint8_t>(glow & ~AirFlag), static_cast<std::uint8_t>(glow >> 7)};
}

void LightInputs::Read(const LightCells* left, const LightCells& own, const LightCells* right, RowBand rows)
{
    // Each margin is exactly one chunk wide, so three columns fill the full width of the area.
    static_assert(LightArea::Margin == Constants::ChunkSizeX);
    ReadColumn(*this, left, -LightArea::Margin, rows);
    ReadColumn(*this, &own, 0, rows);
    ReadColumn(*this, right, Constants::ChunkSizeX, rows);
}

void LightInputs::CopyRows(const LightInputs& from, RowBand rows)
{
    // Rows lie one behind the other at full width, margins included, so a band is a single run:
    // rows 2 to 5, the end not included, start at 2 * Width and take 3 * Width bytes.
    const int first = rows.begin * LightArea::Width;
    const int count = (rows.end - rows.begin) * LightArea::Width;
    for (const auto plane : {&LightInputs::hasWall, &LightInputs::lightSource, &LightInputs::isAir})
        std::copy_n((from.*plane).begin() + first, count, (this->*plane).begin() + first);
}

} // namespace Quorvale
