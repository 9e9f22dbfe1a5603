#pragma once

#include <initializer_list>
#include <iterator>
#include <random>

namespace Quorvale::Testing {

// A test's own luck: it takes nothing from the game's, and is the same with every standard library.
class Dice final {
public:
    explicit Dice(int seed) : _engine(static_cast<unsigned>(seed)) {}

    // Both ends included.
    int Between(int min, int max) { return min + static_cast<int>(_engine() % static_cast<unsigned>(max - min + 1)); }
    bool OneIn(int count) { return Between(1, count) == 1; }

    template <class Choices>
    auto OneOf(const Choices& choices)
    {
        return *std::next(std::begin(choices), Between(0, static_cast<int>(std::size(choices)) - 1));
    }

    template <class T>
    T OneOf(std::initializer_list<T> choices)
    {
        return OneOf<decltype(choices)>(choices);
    }

private:
    std::mt19937 _engine;
};

} // namespace Quorvale::Testing
