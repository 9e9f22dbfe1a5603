#include "world/light/LightSweep.h"

#include <cstring>
#include <utility>

namespace Quorvale::LightSweep {
namespace {

using namespace LightController;
using LightArea::Plane;
using LightArea::Width;

// The compiler turns these into SSE2 or NEON registers.
constexpr int LaneCount = 16;
using Lanes = std::uint8_t __attribute__((vector_size(LaneCount)));
static_assert(Width % LaneCount == 0);

Lanes Load(const std::uint8_t* bytes)
{
    Lanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    return lanes;
}

void Store(std::uint8_t* bytes, Lanes lanes)
{
    std::memcpy(bytes, &lanes, sizeof lanes);
}

Lanes Max(Lanes a, Lanes b)
{
    return a > b ? a : b;
}

bool Any(Lanes lanes)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// `onOne` where a flag is 1 and `onZero` where it is 0.
Lanes Choose(Lanes flags, std::uint8_t onOne, std::uint8_t onZero)
{
    const Lanes zero = flags - 1;
    return (zero & onZero) | (~zero & onOne);
}

// Raises each cell of a row to what the brighter of two of its neighbours gives it. True when any rose.
// `raised` may be `row` itself, but must not overlap the neighbours.
bool Raise(const std::uint8_t* row, const std::uint8_t* first, const std::uint8_t* second, const std::uint8_t* isAir,
           std::uint8_t stepLoss, std::uint8_t* raised)
{
    Lanes differences{};
#pragma GCC unroll 6
    for (int x = 0; x < Width; x += LaneCount) {
        const Lanes loss = Choose(Load(isAir + x), 0, OpaqueBlockLightReduction) + stepLoss;
        const Lanes offered = Max(Max(Load(first + x), Load(second + x)), loss) - loss;
        const Lanes before = Load(row + x);
        const Lanes after = Max(before, offered);
        differences |= before ^ after;
        Store(raised + x, after);
    }
    return Any(differences);
}

class Sweeper final {
public:
    Sweeper(const Plane& isAir, RowBand rows, Plane& light) : _isAir(isAir), _rows(rows), _light(light) {}

    void Run()
    {
        for (int y = _rows.begin; y < _rows.end; ++y) {
            if (!IsDark(y))
                Spread(y);
        }
        for (bool brightened = true; brightened;) {
            brightened = false;
            for (int y = _rows.end - 1; y >= _rows.begin; --y)
                brightened |= Visit(y);
            for (int y = _rows.begin; y < _rows.end; ++y)
                brightened |= Visit(y);
        }
    }

private:
    // Dark cells on both sides, so that the row can be read shifted by one.
    using PaddedRow = std::array<std::uint8_t, Width + 2 * LaneCount>;

    bool& Waiting(int y) { return _waiting[y + 1]; }
    std::uint8_t* Row(int y) { return &_light[y * Width]; }
    const std::uint8_t* RowOrDark(int y) { return _rows.Contains(y) ? Row(y) : _dark.data(); }

    bool Visit(int y)
    {
        if (!std::exchange(Waiting(y), false))
            return false;
        if (!Raise(Row(y), RowOrDark(y - 1), RowOrDark(y + 1), &_isAir[y * Width], LightVerticalReduction, Row(y)))
            return false;
        Spread(y);
        return true;
    }

    bool IsDark(int y)
    {
        Lanes light{};
        for (int x = 0; x < Width; x += LaneCount)
            light |= Load(Row(y) + x);
        return !Any(light);
    }

    // Along the row at once; to the rows above and below when they are next visited.
    void Spread(int y)
    {
        Waiting(y - 1) = Waiting(y + 1) = true;
        std::uint8_t* current = &_current[LaneCount];
        std::uint8_t* next = &_next[LaneCount];
        std::memcpy(current, Row(y), Width);
        while (Raise(current, current - 1, current + 1, &_isAir[y * Width], LightHorizontalReduction, next))
            std::swap(current, next);
        std::memcpy(Row(y), current, Width);
    }

    const Plane& _isAir;
    RowBand _rows;
    Plane& _light;
    std::array<bool, Constants::ChunkSizeY + 2> _waiting{}; // rows next to one that brightened
    alignas(LaneCount) PaddedRow _current{};
    alignas(LaneCount) PaddedRow _next{};
    std::array<std::uint8_t, Width> _dark{};
};

} // namespace

void Compute(const LightInputs& inputs, RowBand rows, LightLevels& levels)
{
    ComputeSky(inputs, rows, levels);
    ComputeBlocks(inputs, rows, levels);
}

void ComputeSky(const LightInputs& inputs, RowBand rows, LightLevels& levels)
{
    for (int y = rows.begin; y < rows.end; ++y) {
        const std::uint8_t openSky = GetMaxSkyLight(LayerOfRow(y));
        for (int index = y * Width; index < (y + 1) * Width; index += LaneCount)
            Store(&levels.sky[index], Choose(Load(&inputs.hasWall[index]), 0, openSky));
    }
    Sweeper(inputs.isAir, rows, levels.sky).Run();
}

void ComputeBlocks(const LightInputs& inputs, RowBand rows, LightLevels& levels)
{
    const std::size_t first = static_cast<std::size_t>(rows.begin) * Width;
    const std::size_t count = static_cast<std::size_t>(rows.end - rows.begin) * Width;
    std::memcpy(&levels.block[first], &inputs.lightSource[first], count);
    Sweeper(inputs.isAir, rows, levels.block).Run();
}

} // namespace Quorvale::LightSweep
