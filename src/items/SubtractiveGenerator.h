/*
 * Produces repeatable pseudo-random numbers from a ring of 55 values. The constructor spreads the
 * seed over the ring and runs it round four times; each draw then replaces one value and scales it
 * to the caller's bound.
 */
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Quorvale {

// Knuth's subtractive generator. Its draws depend on the seed alone, on every platform.
class SubtractiveGenerator final {
public:
    explicit SubtractiveGenerator(std::int32_t seed)
    {
        std::int64_t previous = Wrap(GoldenRatioDigits - std::abs(std::int64_t{seed}));
        std::int64_t value = 1;
        _state.back() = previous;
        for (std::size_t i = 1; i < Length; ++i) {
            // 21 and 55 share no factor, so these steps reach each index from 0 to 53 once; the
            // last already holds the seed's value.
            _state[21 * i % Length - 1] = value;
            previous = std::exchange(value, Wrap(previous - value));
        }
        for (std::size_t i = 0; i < 4 * Length; ++i)
            Step();
    }

    std::size_t Next(std::size_t bound) { return static_cast<std::size_t>(Step()) * bound / Modulus; }

private:
    static constexpr std::size_t Length = 55;
    static constexpr std::size_t Lag = 24;
    static constexpr std::int64_t Modulus = 1'000'000'000;
    static constexpr std::int64_t GoldenRatioDigits = 161'803'398;

    // The remainder keeps the sign in C++, so -3 needs the second round to become 999,999,997.
    static std::int64_t Wrap(std::int64_t value) { return (value % Modulus + Modulus) % Modulus; }

    std::int64_t Step()
    {
        const std::size_t at = std::exchange(_position, (_position + 1) % Length);
        return _state[at] = Wrap(_state[at] - _state[(at + Length - Lag) % Length]);
    }

    std::array<std::int64_t, Length> _state{};
    std::size_t _position = 0;
};

} // namespace Quorvale
