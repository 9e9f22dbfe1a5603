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
constexpr std::uint8_t AirFlag = 0x80;

// For each id, the block light it gives off, or AirFlag. Every bit pattern has an entry, so a damaged cell needs no
// test.
using NativeTileMap = std::array<std::uint8_t, 1 << 16>;

const NativeTileMap& TileMap()
{
    static const NativeTileMap map = [] {
        NativeTileMap entries{};
        for (int id = 0; id <= TileSet::TileCount; ++id) {
            const TileSettings& kind = TileSettingsSet::GetTileSettings(static_cast<ItemId>(id));
            if (kind.IsLightSource())
                entries[id] =
                    static_cast<std::uint8_t>(MathHelper::RoundToInt(kind.BrightnessHigh() * LightData::Full / 100));
        }
        entries[static_cast<int>(ItemId::Air)] = AirFlag;
        return entries;
    }();
    return map;
}

// Reading the cells is most of a pass, and holds the world lock. So the first loop only picks out bytes, and the
// second, which the compiler vectorises, does the rest.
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
            tiles[x] = map[static_cast<std::uint16_t>(cells[x].tileId)];
            liquids[x] = cells[x].liquidType;
        }
        const std::uint8_t water = map[static_cast<int>(ItemId::Water)];
        const std::uint8_t lava = map[static_cast<int>(ItemId::Lava)];
        for (std::size_t x = 0; x < Count; ++x) {
            const std::uint8_t liquid =
                (liquids[x] == LiquidType::Lava ? lava : 0) | (liquids[x] == LiquidType::Water ? water : 0);
            const std::uint8_t tile = tiles[x] & ~AirFlag;
            lightSource[x] = tile > liquid ? tile : liquid;
            isAir[x] = tiles[x] == AirFlag && liquids[x] == LiquidType::None;
        }
    }
};

void ReadColumn(LightInputs& inputs, std::span<const TileData> cells, int firstX, RowBand rows)
{
    const NativeTileMap& map = TileMap();
    std::array<TileData, RowWidth> unloaded;
    unloaded.fill(TileSet::Void);

    for (int y = rows.begin; y < rows.end; ++y) {
        const InfoRow<RowWidth> row(cells.empty() ? unloaded.data() : &cells[y * RowWidth], map);
        const int first = LightArea::Index(firstX, y);
        std::memcpy(&inputs.hasWall[first], row.hasWall.data(), RowWidth);
        std::memcpy(&inputs.lightSource[first], row.lightSource.data(), RowWidth);
        std::memcpy(&inputs.isAir[first], row.isAir.data(), RowWidth);
    }
}

} // namespace

TileInfo TileInfo::Of(const TileData& cell)
{
    const InfoRow<1> row(&cell, TileMap());
    return {row.hasWall[0], row.lightSource[0], row.isAir[0]};
}

void LightInputs::Read(std::span<const TileData> left, std::span<const TileData> own, std::span<const TileData> right,
                       RowBand rows)
{
    static_assert(LightArea::Margin == Constants::ChunkSizeX);
    ReadColumn(*this, left, -LightArea::Margin, rows);
    ReadColumn(*this, own, 0, rows);
    ReadColumn(*this, right, Constants::ChunkSizeX, rows);
}

void LightInputs::CopyRows(const LightInputs& from, RowBand rows)
{
    const int first = rows.begin * LightArea::Width;
    const int count = (rows.end - rows.begin) * LightArea::Width;
    for (const auto plane : {&LightInputs::hasWall, &LightInputs::lightSource, &LightInputs::isAir})
        std::copy_n((from.*plane).begin() + first, count, (this->*plane).begin() + first);
}

} // namespace Quorvale
