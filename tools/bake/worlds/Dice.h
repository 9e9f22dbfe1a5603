#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace Quorvale::Bake {

// Chance that comes out the same with every compiler and library: a saved world asks its template
// for missing chunks long after it was made. For the same reason, never roll twice in one
// expression, whose order of evaluation is the compiler's choice.
class Dice final {
public:
    // Each purpose has its own sequence, so changing one pass does not reshuffle the others.
    Dice(std::uint64_t seed, std::string_view purpose) : _state(seed)
    {
        for (const char letter : purpose)
            _state = (_state ^ static_cast<unsigned char>(letter)) * 0x100000001B3;
    }

    std::uint32_t Next()
    {
        std::uint64_t mixed = _state += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return static_cast<std::uint32_t>(mixed >> 32);
    }

    // Both ends included.
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<unsigned>(high - low + 1)); }
    float Fraction() { return static_cast<float>(Next() >> 8) / (1 << 24); }
    float Within(float low, float high) { return low + (high - low) * Fraction(); }
    bool Chance(float probability) { return Fraction() < probability; }
    int Side() { return Chance(0.5f) ? 1 : -1; }

    template <class List>
    const auto& Pick(const List& list)
    {
        return std::data(list)[Next() % std::size(list)];
    }
    template <class T>
    T OneOf(std::initializer_list<T> list)
    {
        return Pick(list);
    }

private:
    std::uint64_t _state;
};

} // namespace Quorvale::Bake
