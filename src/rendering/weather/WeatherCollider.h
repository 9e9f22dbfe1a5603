#pragma once

#include "core/Constants.h"

#include <array>

namespace Quorvale {

class IChunk;

// Where rain and snow end in one chunk: on the topmost block of each column, or on the liquid over it.
class WeatherCollider final {
public:
    explicit WeatherCollider(const IChunk& chunk);

    float HeightAt(int column) const { return _heights[column]; }
    int MaxHeight() const { return _maxHeight; }

private:
    std::array<float, Constants::ChunkSizeX> _heights{};
    int _maxHeight = 0;
};

} // namespace Quorvale
