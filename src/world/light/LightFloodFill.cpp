/*
 * Lights the given rows by flood fill from the brightest value down, sky and block light apart.
 * Compute first overwrites both planes with their sources and queues these by value, then spreads
 * each plane in turn. The buckets are members that end each pass empty but keep their capacity, so
 * one object must not run two passes at once.
 */
#include "world/light/LightFloodFill.h"

namespace Quorvale {

using namespace LightController;

LightFloodFill::LightFloodFill()
{
    constexpr std::size_t usualCapacity = 1024;
    constexpr std::size_t skySourceCapacity = 39000;
    for (Buckets* buckets : {&_updatesSky, &_updatesBlock}) {
        for (auto& bucket : *buckets)
            bucket.reserve(usualCapacity);
    }
    // Open sky has just two values, 127 and 10, so these two buckets take all the sky sources.
    for (const WorldLayer layer : {WorldLayer::Surface, WorldLayer::Caverns})
        _updatesSky[GetMaxSkyLight(layer)].reserve(skySourceCapacity);
}

void LightFloodFill::Compute(const LightInputs& inputs, RowBand rows, LightLevels& levels)
{
    PlaceSources(inputs, rows, levels);
    Spread(_updatesSky, inputs.isAir, rows, levels.sky);
    Spread(_updatesBlock, inputs.isAir, rows, levels.block);
}

void LightFloodFill::PlaceSources(const LightInputs& inputs, RowBand rows, LightLevels& levels)
{
    for (int y = rows.begin; y < rows.end; ++y) {
        const std::uint8_t openSky = GetMaxSkyLight(LayerOfRow(y));
        for (int x = -LightArea::Margin; x < LightArea::Width - LightArea::Margin; ++x) {
            const int index = LightArea::Index(x, y);
            const LightInfo cell{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            const std::uint8_t sky = inputs.hasWall[index] ? 0 : openSky;
            const std::uint8_t block = inputs.lightSource[index];
            levels.sky[index] = sky;
            levels.block[index] = block;
            if (sky != 0)
                _updatesSky[sky].push_back(cell);
            if (block != 0)
                _updatesBlock[block].push_back(cell);
        }
    }
}

// Light only ever passes into a lower bucket, so each is complete when its turn comes.
void LightFloodFill::Spread(Buckets& buckets, const LightArea::Plane& isAir, RowBand rows, LightArea::Plane& light)
{
    const auto offer = [&](int x, int y, int value) {
        if (!LightArea::Contains(x, y) || !rows.Contains(y))
            return;
        const int index = LightArea::Index(x, y);
        if (!isAir[index])
            value -= OpaqueBlockLightReduction;
        // Also drops values of zero or less, which keeps the bucket index valid: 9 passed sideways
        // into rock is 9 - 4 - 8 = -3.
        if (value <= light[index])
            return;
        light[index] = static_cast<std::uint8_t>(value);
        buckets[value].push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    };

    for (int value = LightData::Full; value > 0; --value) {
        // A cell brightened after it was queued is still in its old bucket, but its neighbours
        // already hold at least what that entry offers.
        for (const auto [x, y] : buckets[value]) {
            // From 127, air beside gets 123 and rock 115.
            offer(x + 1, y, value - LightHorizontalReduction);
            offer(x - 1, y, value - LightHorizontalReduction);
            offer(x, y + 1, value - LightVerticalReduction);
            offer(x, y - 1, value - LightVerticalReduction);
        }
        buckets[value].clear();
    }
}

} // namespace Quorvale
