/*
 * Works out a slope for each key once, so that reading the curve needs just the two keys around a
 * time. A looping curve is unrolled past both ends first, as the slopes are taken over the
 * unrolled keys. Search is the slow path, for times outside the remembered segment and the one
 * after it.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Engine {

Curve::Curve(std::vector<Key> keys, bool loops) : _keys(std::move(keys))
{
    if (loops) {
        if (_keys.size() > 1 && _keys.back().time - _keys.front().time >= 1)
            _keys.pop_back();
        // Two keys of the neighbouring loops on either side give the seam its slope.
        const std::vector<Key> own = _keys;
        const int count = static_cast<int>(own.size());
        _keys.clear();
        for (int i = -2; i < count + 2; ++i) {
            // Adding two loops keeps the dividend from going negative, where division would round
            // towards zero. With 3 keys, i = -1 gives 5 / 3 - 2 = -1: own[2], one loop earlier.
            const int lap = (i + 2 * count) / count - 2;
            const Key key = own[i - lap * count];
            _keys.push_back({key.time + static_cast<float>(lap), key.value});
        }
    }

    _slopes.assign(_keys.size(), 0);
    const auto slopeAfter = [&](std::size_t i) {
        return (_keys[i + 1].value - _keys[i].value) / (_keys[i + 1].time - _keys[i].time);
    };
    for (std::size_t i = 1; i + 1 < _keys.size(); ++i) {
        const float before = slopeAfter(i - 1);
        const float after = slopeAfter(i);
        // The harmonic mean is never steep enough to overshoot; peaks and plateaus stay level.
        if (before * after > 0)
            _slopes[i] = 2 * before * after / (before + after);
    }
}

float Curve::At(float time) const
{
    std::uint32_t segment = 0;
    return At(time, segment);
}

std::optional<std::size_t> Curve::Search(float time) const
{
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    // At exactly the last key's time there is no next key either, and At returns the end value.
    if (next == _keys.begin() || next == _keys.end())
        return std::nullopt;
    return static_cast<std::size_t>(next - _keys.begin()) - 1;
}

} // namespace Quorvale::Engine
