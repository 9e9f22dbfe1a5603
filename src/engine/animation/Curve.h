#pragma once

#include <cstdint>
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
    // mostly finds its time there or in the next one.
    float At(float time, std::uint32_t& segment) const;

private:
    std::vector<Key> _keys;
    std::vector<float> _slopes;
};

} // namespace Quorvale::Engine
