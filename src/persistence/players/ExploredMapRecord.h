#pragma once

#include "core/Vector2i.h"
#include "world/MiniMapPointType.h"

#include <vector>

namespace Quorvale {

// A discovered chunklet (type None, at its origin) or a marker (at a world cell).
struct MapData {
    static constexpr int Size = 10; // bytes in the file

    MiniMapPointType pointType = MiniMapPointType::None;
    Vector2i position;
    bool needToDraw = false; // a chunklet must be painted again; a marker is shown

    bool operator==(const MapData&) const = default;
};

// What one player has discovered of one world.
struct ExploredMapRecord {
    std::vector<MapData> chunklets; // column by column, in the order of discovery
    std::vector<MapData> markers;   // hidden ones are not saved
};

} // namespace Quorvale
