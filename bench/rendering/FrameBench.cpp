#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "rendering/weather/WeatherController.h"
#include "rendering/IIlluminationManager.h"
#include "support/GameTest.h"

#include <benchmark/benchmark.h>

namespace Quorvale {
namespace {

const Engine::ApplicationOptions Drawn{.width = 1280, .height = 720, .offscreen = true};

template <class Fixture>
class Stage final : public Fixture {
public:
    explicit Stage(const Engine::ApplicationOptions& options) : Fixture(options) {}

    using Fixture::RunFrames;

    void TimeFrames(benchmark::State& state)
    {
        RunFrames(30);
        Engine::Graphics::Device().Finish();
        for (auto _ : state) {
            RunFrames(1);
            Engine::Graphics::Device().Finish();
        }
    }

    // A bank of ore beside the player, all of it known to the sparkle, in the rain.
    void Dress()
    {
        const Vector2i corner = Fixture::Spawn + Vector2i(6, 0);
        Fixture::Fill(corner, corner + Vector2i(11, 7), ItemId::GoldOre);
        for (int i = 0; i < 12 * 8; ++i)
            Fixture::GetMain().GetIlluminationManager().UpdateOres(corner + Vector2i(i % 12, i / 12), true);
        Fixture::GetMain().GetWeatherController().ForceWeather(WeatherType::Rain);
        RunFrames(300);
    }

    static const IChunk& SpawnChunk() { return *Fixture::GetWorld().GetChunk(Fixture::Spawn); }

private:
    void TestBody() override {}
};

// A whole frame of play, simulated and drawn at the widest zoom.
void Frame(benchmark::State& state)
{
    Stage<Testing::GameTest> game(Drawn);
    game.Dress();
    game.TimeFrames(state);
}

// Four blended layers over the whole screen, and 6,000 small quads.
void BareFrame(benchmark::State& state)
{
    Stage<Testing::EngineTest> engine(Drawn);
    const Engine::TexturePtr texture = Engine::Texture::Create(1024, 1024, {90, 140, 60, 128});
    const Engine::Connection drawing = Engine::Graphics::DrawingOverlay().Subscribe([&](Engine::QuadBatch& batch) {
        for (int layer = 0; layer < 4; ++layer)
            batch.Draw(texture.get(), batch.VisibleArea(), {0, 0, 1, 1}, {});
        for (int i = 0; i < 6000; ++i) {
            const Vector2 corner = Vector2(i % 100, i / 100) * 12.0f;
            batch.Draw(texture.get(), Rect::FromMinMax(corner, corner + 12.0f), {0, 0, 1 / 64.0f, 1 / 64.0f}, {});
        }
    });
    engine.TimeFrames(state);
}

void MeshChunklet(benchmark::State& state)
{
    const Stage<Testing::GameTest> game({.headless = true});
    MeshData mesh;
    for (auto _ : state) {
        mesh.Dispose();
        benchmark::DoNotOptimize(MeshBuilder::CalculateChunkMeshData(ChunkletSnapshot::Take(game.SpawnChunk(), 28), mesh));
    }
}

BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BareFrame)->Name("Frame/baseline")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(MeshChunklet)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace Quorvale
