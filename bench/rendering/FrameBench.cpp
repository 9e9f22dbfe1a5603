/*
 * Times a whole drawn frame of play against a frame of plain blended quads, and separately the
 * meshing of one chunklet without drawing. Both drawn benchmarks set up their stage first and then
 * share TimeFrames, which warms up, saves a picture or prints draw counts if the environment asks
 * for it, and only then enters the timed loop.
 */
#include "Stage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "rendering/weather/WeatherController.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fmt/core.h>

namespace Quorvale {
namespace {

using namespace Testing;

void PrintDrawCounts(std::string_view frame, const std::vector<Engine::DrawCounts>& counts)
{
    // Generic in its columns, so that the header's words and the rows' numbers go through one
    // format string and stay aligned.
    const auto print = [&](const auto& part, const auto& draws, const auto& kept, const auto& programs,
                           const auto& textures, const auto& blends, const auto& scissors, const auto& indices,
                           const auto& uploaded) {
        fmt::print("{}: {:<28} {:>6} {:>6} {:>8} {:>8} {:>6} {:>8} {:>9} {:>10}\n", frame, part, draws, kept, programs,
                   textures, blends, scissors, indices, uploaded);
    };
    const auto printPart = [&](const Engine::DrawCounts& part) {
        print(part.part, part.draws, part.keptDraws, part.programChanges, part.textureChanges, part.blendChanges,
              part.scissorChanges, part.indices, part.uploadedBytes);
    };
    print("part", "draws", "kept", "programs", "textures", "blends", "scissors", "indices", "uploaded");
    // Summed field by field, so a counter added to DrawCounts needs a line here as well as a
    // column above.
    Engine::DrawCounts all{.part = "all"};
    for (const Engine::DrawCounts& part : counts) {
        printPart(part);
        all.draws += part.draws;
        all.keptDraws += part.keptDraws;
        all.programChanges += part.programChanges;
        all.textureChanges += part.textureChanges;
        all.blendChanges += part.blendChanges;
        all.scissorChanges += part.scissorChanges;
        all.indices += part.indices;
        all.uploadedBytes += part.uploadedBytes;
    }
    printPart(all);
}

template <class Fixture>
void TimeFrames(Stage<Fixture>& stage, benchmark::State& state, std::string_view name)
{
    for (int warmUp = 0; warmUp < 30; ++warmUp)
        stage.TimeFrame();
    // A picture of the first timed frame, to tell that a change to the drawing leaves every pixel as it was.
    if (const char* shot = std::getenv("BRAMBLECOT_FRAME_SHOT"))
        Engine::Graphics::Screenshot().SavePng(fmt::format("{}-{}.png", shot, name));
    // What one frame asks of the device, pass by pass, for telling where the main thread's time goes.
    if (std::getenv("BRAMBLECOT_DRAW_COUNTS")) {
        // Taken and dropped, so that the counts printed below cover the one frame between the two
        // calls and not the warm-up.
        Engine::Graphics::Device().TakeDrawCounts();
        stage.TimeFrame();
        PrintDrawCounts(name, Engine::Graphics::Device().TakeDrawCounts());
    }
    for (auto _ : state)
        stage.TimeFrame();
}

class Meadow final : public Stage<GameTest> {
public:
    using Stage::Stage;

    // A bank of ore beside the player, all of it known to the sparkle, in the rain.
    void Dress()
    {
        // The bank is 12 columns by 8 rows with both corners included, 96 cells, and the loop
        // visits the same ones: i = 13 gives the offset (1, 1).
        const Vector2i corner = Spawn + Vector2i(6, 0);
        Fill(corner, corner + Vector2i(11, 7), ItemId::GoldOre);
        for (int i = 0; i < 12 * 8; ++i)
            GetMain().GetIlluminationManager().UpdateOres(corner + Vector2i(i % 12, i / 12), true);
        GetMain().GetWeatherController().ForceWeather(WeatherType::Rain);
        RunFrames(300);
    }

    static const IChunk& SpawnChunk() { return *GetWorld().GetChunk(Spawn); }
};

// A whole frame of play, simulated and drawn at the widest zoom.
void Frame(benchmark::State& state)
{
    Meadow game(Drawn);
    game.Dress();
    TimeFrames(game, state, "Frame");
}

// Four blended layers over the whole screen, and 6,000 small quads.
void BareFrame(benchmark::State& state)
{
    Stage<EngineTest> engine(Drawn);
    const Engine::TexturePtr texture = Engine::Texture::Create(1024, 1024, {90, 140, 60, 128});
    // The handle lives until the function returns, past the whole of TimeFrames, whose frames draw
    // through this callback.
    const Engine::Connection drawing = Engine::Graphics::DrawingOverlay().Subscribe([&](Engine::QuadBatch& batch) {
        for (int layer = 0; layer < 4; ++layer)
            batch.Draw(texture.get(), batch.VisibleArea(), {0, 0, 1, 1}, {});
        for (int i = 0; i < 6000; ++i) {
            // A grid of 100 columns by 60 rows at a step of 12, so 1200 by 720: quad 250 is in
            // column 50, row 2, with its corner at (600, 24).
            const Vector2 corner = Vector2(i % 100, i / 100) * 12.0f;
            batch.Draw(texture.get(), Rect::FromMinMax(corner, corner + 12.0f), {0, 0, 1 / 64.0f, 1 / 64.0f}, {});
        }
    });
    TimeFrames(engine, state, "baseline");
}

void MeshChunklet(benchmark::State& state)
{
    const Meadow game(Headless);
    MeshData mesh;
    for (auto _ : state) {
        // Emptied before each build, since one mesh serves all iterations. The snapshot is taken
        // inside the loop too, so the figure includes it.
        mesh.Dispose();
        benchmark::DoNotOptimize(
            MeshBuilder::CalculateChunkMeshData(ChunkletSnapshot::Take(game.SpawnChunk(), 28), mesh));
    }
}

// Wall-clock time, since TimeFrame also waits for the device to finish, which processor time could
// miss.
BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BareFrame)->Name("Frame/baseline")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(MeshChunklet)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace Quorvale
