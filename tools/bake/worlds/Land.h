#pragma once

#include "bake/worlds/Theme.h"
#include "bake/worlds/WorldPlan.h"
#include "world/WorldData.h"
#include "world/records/ChunkRecord.h"

#include <algorithm>
#include <vector>

namespace Quorvale::Bake {

struct Cell {
    ItemId tile = ItemId::Air;
    ItemId wall = ItemId::Air;
    std::uint8_t decor = 0;
    BrickStyle shape = BrickStyle::Full;
    LiquidType liquid = LiquidType::None;
    MoveDirection facing = MoveDirection::Undefined;
    Zone zone = Zone::Forest;
    bool solid : 1 = false;
    bool kept : 1 = false; // no later pass digs, fills, floods or builds here
    bool bare : 1 = false; // no later pass plants, decorates or rounds off here

    bool IsEmpty() const { return tile == ItemId::Air; }
    bool IsDry() const { return liquid == LiquidType::None; }

    void Fill(ItemId block)
    {
        tile = block;
        solid = true;
    }

    void Clear()
    {
        tile = ItemId::Air;
        solid = false;
    }
};

// Edges included.
struct Area {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    constexpr Area Grown(int margin) const { return {left - margin, bottom - margin, right + margin, top + margin}; }
    constexpr Columns Span() const { return {left, right}; }
};

// A whole world while it is being made.
class Land final {
public:
    static constexpr int Width = 4192;
    static constexpr int Height = 1184;
    static constexpr int UnderworldTop = 152;
    static constexpr int CavernsTop = 729;
    static constexpr int DaylightBottom = 826; // from this row up, a cell without a wall is lit by the sky
    static constexpr int GroundCeiling = 1040; // no ground rises above it
    static constexpr int Shore = 284;          // columns of sea at each end

    explicit Land(const WorldPlan& worldPlan);

    static constexpr bool Contains(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }

    // Outside the world is kept bedrock, and what is written there is lost.
    Cell& At(int x, int y) { return Contains(x, y) ? _cells[y * Width + x] : _outside = Outside; }
    const Cell& At(int x, int y) const { return Contains(x, y) ? _cells[y * Width + x] : Outside; }
    bool IsSolid(int x, int y) const { return At(x, y).solid; }
    const Theme& ThemeAt(int x, int y) const { return ThemeOf(At(x, y).zone); }

    // The top row of the ground as first shaped, whatever has been dug since.
    int Surface(int x) const { return surface[std::clamp(x, 0, Width - 1)]; }
    Zone SurfaceZone(int x) const { return At(x, Surface(x)).zone; }
    // The lowest open row of the space that holds the cell.
    int FloorBelow(int x, int y) const;

    template <class Visitor>
    void ForEach(Area area, Visitor visit)
    {
        for (int y = area.bottom; y <= area.top; ++y) {
            for (int x = area.left; x <= area.right; ++x)
                visit(At(x, y), x, y);
        }
    }

    // Visits the cells of an ellipse that are not kept.
    template <class Visitor>
    void ForEachInOval(int centreX, int centreY, float radiusX, float radiusY, Visitor visit)
    {
        const int reachX = static_cast<int>(radiusX);
        const int reachY = static_cast<int>(radiusY);
        ForEach({centreX - reachX, centreY - reachY, centreX + reachX, centreY + reachY},
                [&](Cell& cell, int x, int y) {
                    const float u = static_cast<float>(x - centreX) / radiusX;
                    const float v = static_cast<float>(y - centreY) / radiusY;
                    if (!cell.kept && u * u + v * v <= 1)
                        visit(cell, x, y);
                });
    }

    void Fill(Area area, ItemId block);
    void Clear(Area area);
    void Paper(Area area, ItemId wall);
    // Clears the area and gives it a wall.
    void Hollow(Area area, ItemId wall);
    void Keep(Area area);
    void LeaveBare(Area area);
    bool IsUnclaimed(Area area) const;

    const WorldPlan& plan;
    std::vector<int> surface = std::vector<int>(Width);
    std::vector<Columns> lakes;
    std::vector<Vector2i> descentEnds; // where tunnels open into the underworld
    WorldData record;
    std::vector<ChestRecord> chests;
    std::vector<DoorRecord> doors;
    std::vector<CampfireRecord> campfires;

private:
    static constexpr Cell Outside{.tile = ItemId::Bedrock, .solid = true, .kept = true, .bare = true};

    std::vector<Cell> _cells = std::vector<Cell>(Width * Height);
    Cell _outside;
};

} // namespace Quorvale::Bake
