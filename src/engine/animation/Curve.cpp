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

float Curve::At(float time, std::uint32_t& segment) const
{
    // The segment holds the time when its first key is at or before it and the next key after it, as the search
    // would find.
    const auto holds = [&](std::size_t before) {
        return before + 1 < _keys.size() && _keys[before].time <= time && time < _keys[before + 1].time;
    };
    std::size_t before = segment;
    if (!holds(before) && !holds(++before)) {
        const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
        if (next == _keys.begin())
            return _keys.front().value;
        if (next == _keys.end())
            return _keys.back().value;
        before = static_cast<std::size_t>(next - _keys.begin()) - 1;
    }
    segment = static_cast<std::uint32_t>(before);

    const Key& from = _keys[before];
    const Key& to = _keys[before + 1];
    const float span = to.time - from.time;
    const float u = (time - from.time) / span;
    const float bend = u * (1 - u) * ((1 - u) * _slopes[before] - u * _slopes[before + 1]) * span;
    return from.value + (to.value - from.value) * u * u * (3 - 2 * u) + bend;
}

} // namespace Quorvale::Engine
