/*
 * Draws random numbers from two Mersenne Twister engines, each made on first use. A public call
 * takes raw bits from one engine under that engine's mutex, then shapes them into a range or a
 * fraction with plain arithmetic outside the lock. After Seed, the same calls in the same order
 * give the same values, so adding or dropping a draw shifts those that follow it on that engine.
 */
#include "core/RandomManager.h"

#include "engine/base/Time.h"
#include "engine/math/Math.h"

#include <limits>
#include <mutex>
#include <random>

namespace Quorvale::RandomManager {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937 engine{static_cast<std::uint32_t>(Engine::Time::UtcTicks())};
};

Generator& Shared()
{
    static Generator generator;
    return generator;
}

Generator& Looks()
{
    static Generator generator;
    return generator;
}

std::uint64_t NextBits(Generator& generator)
{
    const std::scoped_lock lock(generator.mutex);
    return generator.engine();
}

std::uint64_t NextBits()
{
    return NextBits(Shared());
}

// The standard distributions differ between libraries, so ranges are cut from the raw bits.
int Cut(std::uint64_t bits, int min, int max)
{
    // Widened before subtracting, since the span of two ints can exceed an int; an empty or
    // reversed range becomes 0 and so yields min.
    const std::uint64_t range = max > min ? std::int64_t{max} - min : 0;
    // The engine gives 32 bits, so the product fits in 64. For 0 to 10, bits of 0x80000000 give
    // (2^31 * 10) >> 32 = 5.
    return static_cast<int>(min + static_cast<std::int64_t>((bits * range) >> 32));
}

// From 0 to 1, the 1 left out.
float UnitOf(std::uint64_t bits)
{
    // Only 24 bits are kept because a float holds them exactly; the largest, 0xFFFFFF, gives 1 -
    // 2^-24 rather than rounding up to 1.
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

float Between(float minimum, float maximum, float unit)
{
    return static_cast<float>(minimum + (double{maximum} - minimum) * unit);
}

float NextPart()
{
    return static_cast<float>(NextInt());
}

} // namespace

void Seed(std::uint32_t seed)
{
    for (Generator* generator : {&Shared(), &Looks()}) {
        const std::scoped_lock lock(generator->mutex);
        generator->engine.seed(seed);
    }
}

int Next(int max)
{
    return Next(0, max);
}

int Next(int min, int max)
{
    return Cut(NextBits(), min, max);
}

int NextInt()
{
    return Next(std::numeric_limits<int>::max());
}

float NextFloat()
{
    return UnitOf(NextBits());
}

float NextFloat(float minimum, float maximum)
{
    return Between(minimum, maximum, NextFloat());
}

Vector2 NextVector2()
{
    return Math::Normalized(Vector2{NextPart(), NextPart()});
}

glm::vec3 NextVector3(bool noY)
{
    // Braces evaluate from left to right, so x is drawn first and z last; with noY only two
    // numbers are drawn.
    return glm::vec3{NextPart(), noY ? 0.0f : NextPart(), NextPart()};
}

glm::vec3 NextVector3Normalized(bool noY)
{
    return glm::normalize(NextVector3(noY));
}

int NextLook(int min, int max)
{
    return Cut(NextBits(Looks()), min, max);
}

float NextLookFloat(float minimum, float maximum)
{
    return Between(minimum, maximum, UnitOf(NextBits(Looks())));
}

} // namespace Quorvale::RandomManager
