#pragma once

#include "rendering/Murals.h"
#include "rendering/meshing/ChunkletSnapshot.h"

namespace Quorvale {

class MeshData;

// Adds one cell's share of the murals to a mesh: the wide patterns of natural blocks and walls, turf, ore, trees
// and the crust of lava.
class MuralMesher final {
public:
    MuralMesher(const ChunkletSnapshot& snapshot, int x, int y, const LightDatas& lights, MeshData& mesh)
        : _snapshot(snapshot), _lights(lights), _mesh(mesh), _cell(x, y)
    {
    }

    // These answer whether the cell's own picture is no longer needed. The tile has its edges in its decor id.
    bool AddTile(const TileData& tile);
    bool AddWall(ItemId wall);
    // Over a cell that is full of lava.
    void AddCrust(bool isSurface);
    void AddRipple(bool isSurface);

private:
    using Opacities = std::array<bool, 4>; // of the corners, clockwise from the lower left
    static constexpr Opacities Opaque{true, true, true, true};

    bool AddBlockPattern(const Mural& pattern, const TileData& tile);
    void AddTurf(const Mural& turf, const TileData& tile);
    void AddNuggets(const std::vector<Mural>& takes, const TileData& tile);
    void AddCrown(const std::vector<Mural>& takes, int piece);
    void AddTrunk(const std::vector<Mural>& takes, int piece);

    // Shows a part of a mural whose origin lies at a place relative to the cell's lower-left corner.
    void Add(MuralLayer layer, const Mural& mural, const Rect& part, Vector2 origin, Opacities opacities = Opaque,
             float rise = 0);

    // Where the cell's lower-left corner falls in a mural that repeats.
    Vector2 PlaceIn(const Mural& mural, int dx = 0) const;
    bool IsBlock(int dx, int dy) const;

    const ChunkletSnapshot& _snapshot;
    const LightDatas& _lights;
    MeshData& _mesh;
    const Vector2i _cell;
};

} // namespace Quorvale
