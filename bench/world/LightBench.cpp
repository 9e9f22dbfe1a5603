#include "world/TemplateTerrain.h"
#include "world/light/LightFloodFill.h"
#include "world/light/LightSweep.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace Quorvale {
namespace {

// A pass as the game runs it: reading what light needs of three chunks' cells, which the chunks keep, then lighting
// them.
template <class Compute>
void TimePass(benchmark::State& state, RowBand rows, Compute compute)
{
    const LightCells left(TemplateTerrain(2048).tiles);
    const LightCells own(TemplateTerrain(2080).tiles);
    const LightCells right(TemplateTerrain(2112).tiles);
    const auto inputs = std::make_unique<LightInputs>();
    const auto levels = std::make_unique<LightLevels>();
    for (auto _ : state) {
        inputs->Read(&left, own, &right, rows);
        compute(*inputs, rows, *levels);
        benchmark::DoNotOptimize(*levels);
    }
}

void Sweep(benchmark::State& state, RowBand rows)
{
    TimePass(state, rows, LightSweep::Compute);
}

void FloodFill(benchmark::State& state, RowBand rows)
{
    LightFloodFill fill;
    TimePass(state, rows,
             [&](const LightInputs& inputs, RowBand band, LightLevels& levels) { fill.Compute(inputs, band, levels); });
}

// A change's rows, and those whose light sources reach into them, as a pass reads them.
constexpr RowBand NearTheSurface = RowBand::Around(950).WithSources();

BENCHMARK_CAPTURE(Sweep, , RowBand::All())->Name("LightFullPass");
BENCHMARK_CAPTURE(FloodFill, , RowBand::All())->Name("LightFullPass/baseline");
BENCHMARK_CAPTURE(Sweep, , NearTheSurface)->Name("LightLocalPass");
BENCHMARK_CAPTURE(FloodFill, , NearTheSurface)->Name("LightLocalPass/baseline");

} // namespace
} // namespace Quorvale
