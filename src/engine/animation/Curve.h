#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quorvale::Engine {

// A value over the length of a clip. It passes smoothly through its keys and never overshoots one.
class Curve {
public:
    struct Key {
        float time = 0; // 0..1, a share of the clip's length
        float value = 0;
    };

    // The keys are in rising order of time, and there is at least one. A looping curve runs from its last key
    // on into its first.
    Curve(std::vector<Key> keys, bool loops);

    float At(float time) const;
    // The same, starting from the segment it found the last time it was given `segment`: a clip that plays on
    // mostly finds its time there or in the next one. Here, as an animation asks it for every track in every frame.
    float At(float time, std::uint32_t& segment) const
    {
        // The segment holds the time when its first key is at or before it and the next key after it, as the search
        // would find.
        const auto holds = [&](std::size_t before) {
            return before + 1 < _keys.size() && _keys[before].time <= time && time < _keys[before + 1].time;
        };
        std::size_t before = segment;
        if (!holds(before) && !holds(++before)) {
            const std::optional<std::size_t> found = Search(time);
            if (!found)
                return time < _keys.front().time ? _keys.front().value : _keys.back().value;
            before = *found;
        }
        segment = static_cast<std::uint32_t>(before);

        const Key& from = _keys[before];
        const Key& to = _keys[before + 1];
        const float span = to.time - from.time;
        const float u = (time - from.time) / span;
        const float bend = u * (1 - u) * ((1 - u) * _slopes[before] - u * _slopes[before + 1]) * span;
        return from.value + (to.value - from.value) * u * u * (3 - 2 * u) + bend;
    }

private:
    // The segment that holds the time; none before the first key or from the last on.
    std::optional<std::size_t> Search(float time) const;

    std::vector<Key> _keys;
    std::vector<float> _slopes;
};

} // namespace Quorvale::Engine
