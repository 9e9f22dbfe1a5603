#pragma once

#include "rendering/meshing/ChunkletSnapshot.h"
#include "rendering/meshing/MuralMesher.h"

namespace Quorvale {

class MeshData;

// Adds the faces of one cell to a mesh: its tile, its liquid, its wall, and the masks, which are the ragged fringes
// that blocks lay over their neighbours.
class CellMesher final {
public:
    CellMesher(const ChunkletSnapshot& snapshot, int x, int y, MeshData& mesh);

    // Answers the decor id chosen for the cell's tile. The page is for kinds with two drawings.
    std::uint8_t Build(std::uint8_t page);

private:
    // Named for the edge of the covered cell along which the fringe lies; the values are decor ids.
    enum class Fringe : std::uint8_t { Bottom = 21, Left = 22, Top = 23, Right = 24 };

    void AddTile(std::uint8_t page);
    void ApplyBottomMask();
    void ApplyLeftMask();
    void AddOverhangs();
    void TakeFromSlopes();
    void AddLiquid();
    void AddShores();
    void AddWall();
    void CastWallShadows();
    void ApplyWallMask();
    void AddSpecialBlock();
    static TileData MaskOf(const TileData& block, Fringe fringe);
    void AddMask(const TileData& block, Fringe fringe, int dx = 0, int dy = 0);

    bool BlendsWith(const TileData& other) const;
    bool IsOddCell() const { return (_x + _y) % 2 == 1; }

    const ChunkletSnapshot& _snapshot;
    MeshData& _mesh;
    const int _x;
    const int _y;
    LightDatas _lights;
    MuralMesher _murals;
    TileData _current;
    const TileData& _bottom;
    const TileData& _left;
    const TileData& _top;
    const TileData& _right;
    const TileSettings& _settings;
};

} // namespace Quorvale
