#include "world/light/LightArea.h"

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/MathHelper.h"
#include "world/LightData.h"

namespace Quorvale {
namespace {

// The block light that each id gives off.
class NativeTileMap final {
public:
    static const NativeTileMap& Instance()
    {
        static const NativeTileMap map;
        return map;
    }

    TileInfo InfoOf(const TileData& cell) const
    {
        std::uint8_t source = SourceOf(cell.tileId);
        if (cell.ContainsLiquid())
            source = std::max(source, SourceOf(cell.IdOf(ChunkletLayer::Liquid)));
        return {.hasWall = cell.wallId != ItemId::Air,
                .lightSource = source,
                .isAir = static_cast<std::uint8_t>((cell.tileId == ItemId::Air) & !cell.ContainsLiquid())};
    }

private:
    NativeTileMap()
    {
        for (std::size_t id = 0; id < _sources.size(); ++id) {
            const TileSettings& kind = TileSettingsSet::GetTileSettings(static_cast<ItemId>(id));
            if (kind.IsLightSource())
                _sources[id] =
                    static_cast<std::uint8_t>(MathHelper::RoundToInt(kind.BrightnessHigh() * LightData::Full / 100));
        }
    }

    // A damaged file can hold any id.
    std::uint8_t SourceOf(ItemId id) const
    {
        const auto index = static_cast<std::uint16_t>(id);
        return index < _sources.size() ? _sources[index] : 0;
    }

    std::array<std::uint8_t, TileSet::TileCount + 1> _sources{};
};

void ReadColumn(LightInputs& inputs, std::span<const TileData> cells, int firstX, RowBand rows)
{
    constexpr int width = Constants::ChunkSizeX;
    const NativeTileMap& map = NativeTileMap::Instance();
    std::array<TileData, width> unloaded;
    unloaded.fill(TileSet::Void);

    for (int y = rows.begin; y < rows.end; ++y) {
        const TileData* row = cells.empty() ? unloaded.data() : &cells[y * width];
        const int first = LightArea::Index(firstX, y);
        for (int x = 0; x < width; ++x) {
            const TileInfo info = map.InfoOf(row[x]);
            inputs.hasWall[first + x] = info.hasWall;
            inputs.lightSource[first + x] = info.lightSource;
            inputs.isAir[first + x] = info.isAir;
        }
    }
}

} // namespace

TileInfo TileInfo::Of(const TileData& cell)
{
    return NativeTileMap::Instance().InfoOf(cell);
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
