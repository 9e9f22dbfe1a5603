#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Constants.h"
#include "world/light/LightController.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Quorvale {

// Rows begin..end - 1 of the world.
struct RowBand {
    int begin = 0;
    int end = 0;

    static constexpr RowBand All() { return {0, Constants::ChunkSizeY}; }

    // The rows whose light a change in row y can alter.
    static constexpr RowBand Around(int y)
    {
        return {std::clamp(y - LightController::VerticalRuby, 0, Constants::ChunkSizeY),
                std::clamp(y + LightController::VerticalRuby, 0, Constants::ChunkSizeY)};
    }

    // The rows whose light sources can reach into these: as far again as light travels, within the world.
    constexpr RowBand WithSources() const
    {
        if (IsEmpty())
            return *this;
        return {std::max(begin - LightController::VerticalReach, 0),
                std::min(end + LightController::VerticalReach, Constants::ChunkSizeY)};
    }

    constexpr bool IsEmpty() const { return begin >= end; }
    constexpr bool Contains(int y) const { return y >= begin && y < end; }

    // The least band that covers both.
    constexpr RowBand Joined(RowBand other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(begin, other.begin), std::max(end, other.end)};
    }
};

// All that light needs to know of a cell.
struct TileInfo {
    std::uint8_t hasWall = 0;
    std::uint8_t lightSource = 0; // 0..127
    std::uint8_t isAir = 0;       // neither tile nor liquid

    static TileInfo Of(const TileData& cell);

    bool operator==(const TileInfo&) const = default;
};

// What light needs of each of a chunk's cells, kept beside the cells, so that a pass reads two bytes a cell rather
// than the cells themselves.
class LightCells final {
public:
    explicit LightCells(std::span<const TileData> cells = {});

    void Assign(std::span<const TileData> cells);
    void Set(int index, const TileData& cell);

    TileInfo At(int index) const;
    const std::uint8_t* HasWall(int index) const { return &_hasWall[index]; }
    // A cell's light source, or AirFlag for air, which gives none.
    const std::uint8_t* Glow(int index) const { return &_glow[index]; }

    static constexpr std::uint8_t AirFlag = 0x80;

private:
    std::vector<std::uint8_t> _hasWall;
    std::vector<std::uint8_t> _glow;
};

// A light pass works on a chunk's columns and as many of each neighbour's, since light crosses borders.
namespace LightArea {

inline constexpr int Margin = LightController::HorizontalRuby;
inline constexpr int Width = Constants::ChunkSizeX + 2 * Margin;
inline constexpr int CellCount = Width * Constants::ChunkSizeY;

// One byte for each cell, row after row.
using Plane = std::array<std::uint8_t, CellCount>;

// x counts from the chunk's left column.
constexpr bool Contains(int x, int y)
{
    return x >= -Margin && x < Width - Margin && RowBand::All().Contains(y);
}

constexpr int Index(int x, int y)
{
    return x + Margin + Width * y;
}

} // namespace LightArea

// The TileInfo of every cell of the area.
struct LightInputs {
    LightArea::Plane hasWall;
    LightArea::Plane lightSource;
    LightArea::Plane isAir;

    TileInfo At(int index) const { return {hasWall[index], lightSource[index], isAir[index]}; }

    // A neighbour that is not loaded is null, and counts as walled rock.
    void Read(const LightCells* left, const LightCells& own, const LightCells* right, RowBand rows);
    void CopyRows(const LightInputs& from, RowBand rows);
};

struct LightLevels {
    LightArea::Plane sky;
    LightArea::Plane block;
};

} // namespace Quorvale
