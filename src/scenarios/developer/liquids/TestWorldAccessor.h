#pragma once

#include "world/liquids/IWorldAccessor.h"

#include <vector>

namespace Quorvale {

// A walled grid that stands in for a world under the liquid simulation. The world lock guards it.
// Edits outside the grid are ignored.
class TestWorldAccessor final : public IWorldAccessor {
public:
    static constexpr int FullLevel = 128;

    TestWorldAccessor(int width, int height);

    std::optional<LiquidCell> GetWaterCell(int x, int y) override;
    bool UpdateBlock(const LiquidCell& cell) override;

    void PutGround(Vector2i position);
    void RemoveBlock(Vector2i position);
    void PutWater(Vector2i position);
    void PutLava(Vector2i position);

    // A mass of the simulation as a level.
    static int WaterLevelToInt(int mass);

private:
    struct Tile {
        int water = 0; // levels
        int lava = 0;
        bool isGround = false;
        bool isObsidian = false;
        BrickStyle brickStyle = BrickStyle::Full;
    };

    void InitWorld();
    Tile* TileAt(Vector2i position);

    int _width;
    int _height;
    std::vector<Tile> _cells; // by column
};

} // namespace Quorvale
