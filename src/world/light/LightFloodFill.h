#pragma once

#include "world/light/LightArea.h"
#include "world/light/LightData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quorvale {

// The plain statement of the light rules. Every cell without a wall is a source of sky light, and every glowing one
// of block light; a cell gets the best that any path from a source leaves it. LightSweep must agree with this.
class LightFloodFill final {
public:
    LightFloodFill();

    // Only the given rows are read, lit and written.
    void Compute(const LightInputs& inputs, RowBand rows, LightLevels& levels);

private:
    struct LightInfo {
        std::int16_t x;
        std::int16_t y;
    };
    // The cells still to spread from, by their light.
    using Buckets = std::array<std::vector<LightInfo>, LightData::Full + 1>;

    void PlaceSources(const LightInputs& inputs, RowBand rows, LightLevels& levels);
    static void Spread(Buckets& buckets, const LightArea::Plane& isAir, RowBand rows, LightArea::Plane& light);

    Buckets _updatesSky;
    Buckets _updatesBlock;
};

} // namespace Quorvale
