/*
 * Works out once, at construction, how high the ground or liquid surface stands in each column of
 * a chunk; a changed chunk needs a new collider.
 */
#include "rendering/weather/WeatherCollider.h"

#include "world/IChunk.h"

#include <algorithm>

namespace Quorvale {

WeatherCollider::WeatherCollider(const IChunk& chunk)
{
    for (int x = 0; x < Constants::ChunkSizeX; ++x) {
        int row = std::max(chunk.GetHeight(x), 0);
        while (row + 1 < Constants::ChunkSizeY && chunk.GetTile(x, row + 1).ContainsLiquid())
            ++row;
        // A cell is centred on its row, so its floor is half a unit lower: row 40 with a Height()
        // of 1 ends at 40.5, which MaxHeight counts as 40.
        _heights[x] = static_cast<float>(row) - 0.5f + chunk.GetTile(x, row).Height();
        _maxHeight = std::max(_maxHeight, static_cast<int>(_heights[x]));
    }
}

} // namespace Quorvale
