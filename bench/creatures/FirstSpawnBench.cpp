#include "Stage.h"
#include "benchmark/benchmark.h"
#include "creatures/spawning/SpawnSettings.h"
#include "engine/scene/GameObject.h"
#include "support/ArenaTest.h"

#include <algorithm>
#include <vector>

namespace Quorvale::Testing {

namespace {

class Arena final : public ArenaTest {
public:
    using ArenaTest::Add;
    using ArenaTest::RunFrames;
    using ArenaTest::RunSeconds;

    // What may come where the player stands, by day and by night.
    static std::vector<EntityId> KindsOfThePlace()
    {
        const SpawnSettings settings = SpawnSettings::Load();
        std::vector<EntityId> kinds;
        for (const bool night : {false, true}) {
            const SpawnData* row =
                settings.GetSpawnData(GetPlayer().GetBiomeId(), LayerOfRow(GetPlayer().CurrentPosWorld().y), night);
            for (const EntityId kind : row ? row->entities : std::vector<EntityId>{}) {
                if (kind != EntityId::None && std::ranges::count(kinds, kind) == 0)
                    kinds.push_back(kind);
            }
        }
        return kinds;
    }

private:
    void TestBody() override {}
};

int SceneObjects(std::span<Engine::GameObject* const> objects)
{
    int count = 0;
    for (const Engine::GameObject* object : objects)
        count += 1 + SceneObjects(object->Children());
    return count;
}

int SceneObjects()
{
    return SceneObjects(Engine::GameObject::Roots());
}

// The frame in which a creature of a kind that the place may bring appears, a second after the player came there;
// the main thread's own time, up to its view. With `again` each kind has been seen and its one creature is still
// out, so that the frame makes a second view of it. Counts the scene objects that the frame made, and tells the
// longest frame.
void FirstSpawn(benchmark::State& state, bool again)
{
    Arena arena;
    arena.RunSeconds(1);
    const std::vector<EntityId> kinds = Arena::KindsOfThePlace();
    if (again) {
        for (const EntityId kind : kinds)
            Arena::Add(kind, {-20, 1});
        arena.RunFrames(2);
    }

    int made = 0;
    int spawned = 0;
    double worst = 0;
    for (auto _ : state) {
        const EntityId kind = kinds[spawned++ % kinds.size()];
        const int before = SceneObjects();
        const double start = ThreadSeconds();
        Arena::Add(kind, {20, 1});
        arena.RunFrames(1);
        const double seconds = ThreadSeconds() - start;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        made += SceneObjects() - before;
    }
    state.counters["kinds"] = static_cast<double>(kinds.size());
    state.counters["worstMs"] = worst * 1e3;
    state.counters["objects"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}

// As many as the forest's surface brings by day and by night, each once.
constexpr int Kinds = 22;

BENCHMARK_CAPTURE(FirstSpawn, , false)
    ->Name("FirstSpawnOfAKind")
    ->UseManualTime()
    ->Iterations(Kinds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstSpawn, , true)
    ->Name("FirstSpawnOfAKind/baseline")
    ->UseManualTime()
    ->Iterations(Kinds)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Quorvale::Testing
