/*
 * Runs the game and checks its visual effects where they can be observed: particle views taken
 * from a pool, the shader's global values and the weather on show. Effects are started through the
 * particle manager, the world's blocks or the clock, some frames or seconds pass, and then the
 * state is read. The number of pooled views in use serves throughout as the measure of whether an
 * effect has really ended. Weather follows start and stop ticks kept in the world data, so those
 * tests move the clock instead of waiting.
 */
#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "engine/graphics/ShaderValues.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/particles/ParticleManager.h"
#include "rendering/particles/ParticlesGO.h"
#include "rendering/weather/WeatherController.h"
#include "rendering/weather/WeatherViewer.h"
#include "support/GameTest.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"
#include "world/WorldData.h"

#include <vector>

namespace Quorvale {
namespace {

class EffectsTest : public Testing::GameTest {
protected:
    static constexpr Vector2i Cell = Spawn + Vector2i(4, 4);

    static ParticleManager& Particles() { return GetMain().GetParticleManager(); }
    static int ViewsInUse() { return GetMain().GetPoolManager().UsedObjects<ParticlesGO>(); }
    static WeatherViewer& Viewer() { return *Engine::FindObjectOfType<WeatherViewer>(); }
};

TEST_F(EffectsTest, EveryKindHasATemplateThatShowsSomething)
{
    for (const ParticleType type : EnumValues<ParticleType>()) {
        const ParticleControllerPtr effect = Particles().Show(Cell.ToVector2(), type, 0);
        // None is the one kind that must give no controller. For the others a pointer is needed
        // before the view can be asked for its particles.
        ASSERT_EQ(effect != nullptr, type != ParticleType::None) << EnumName(type);
        EXPECT_TRUE(!effect || RunUntil([&] { return effect->View()->RootParticles().ParticleCount() > 0; }, 1))
            << EnumName(type);
    }
}

TEST_F(EffectsTest, HidingTakesOnlyItsKindAndAKeptControllerIsHarmless)
{
    const auto flame = Particles().Show(Cell.ToVector2(), ParticleType::TorchStaticLight, 0);
    const auto recall = Particles().Show(Cell.ToVector2(), ParticleType::Recall, 0);
    Particles().Hide(Cell.ToVector2(), ParticleType::Recall);
    RunFrames(3);
    EXPECT_TRUE(flame->IsActive());
    EXPECT_FALSE(recall->IsActive());

    // The new effect may be given the very view that the old controller handed back. Moving or
    // hiding through that old controller must therefore leave it alone.
    const auto heir = Particles().Show(Cell.ToVector2(), ParticleType::Recall, 0);
    recall->Move({0, 0});
    recall->Hide();
    EXPECT_TRUE(heir->View()->RootParticles().IsEmitting());
    EXPECT_EQ(heir->View()->GetGameObject().Position(), Cell.ToVector2());
}

TEST_F(EffectsTest, TimedEffectsAndTileHitsGiveTheirViewsBack)
{
    Particles().Show(Cell.ToVector2(), ParticleType::TNT, 1.5f);
    Particles().ShowTileHit(Cell.ToVector2(), {.tileId = ItemId::Stone}, ChunkletLayer::Main);
    EXPECT_EQ(ViewsInUse(), 2);
    // By 0.9 seconds the tile hit has ended and the effect of 1.5 seconds has not. After 2 more,
    // at 2.9, both views must be back.
    RunSeconds(0.9f);
    EXPECT_EQ(ViewsInUse(), 1);
    RunSeconds(2);
    EXPECT_EQ(ViewsInUse(), 0);
}

TEST_F(EffectsTest, ATorchsFlameComesAndGoesWithItsChunklet)
{
    Fill(Cell, Cell, ItemId::Torch);
    // A second effect in the same cell that does not belong to the block. It must outlive the
    // chunklet's meshes, so the count falls to 1 and not to 0, and the second visit shows that
    // flames do not pile up.
    const auto fuse = Particles().Show(Cell.ToVector2(), ParticleType::TNT, 0);
    IChunk& chunk = *GetWorld().GetChunk(Cell);
    for (int visit = 0; visit < 2; ++visit) {
        chunk.GetChunklet(Cell.y / 32).Disable();
        EXPECT_EQ(ViewsInUse(), 1);
        GetWorld().AddRenderChunlets(Cell.x % 32, Cell.y, chunk);
        RunFrames(5);
        EXPECT_EQ(ViewsInUse(), 2);
    }
    EXPECT_TRUE(fuse->IsActive());
}

TEST_F(EffectsTest, AnOreInViewSparklesForThirtyTicksBesideThePlayersLight)
{
    const Engine::ShaderValues& globals = Engine::ShaderGlobals();
    // The player's own light is a glow, not a flame.
    EXPECT_EQ(globals.GetInt("_LightSourcesCount"), 0);
    EXPECT_EQ(globals.GetInt("_GlowsCount"), 1);
    EXPECT_EQ(globals.GetVector("_Glows"), Vector4(GetPlayer().GetBounds().center, 0.4f, 30));

    GetMain().GetIlluminationManager().UpdateOres(Cell, true);
    GetMain().GetIlluminationManager().UpdateOres(Spawn + Vector2i(0, 13), true);
    // At its first tick it has not swollen yet, and shows from the second on.
    ASSERT_TRUE(RunUntil([&] { return globals.GetInt("_OresCount") > 0; }));
    // The values are those of the second tick, with 29 of 30 left: (1 - 29/30) * 6 = 0.2, times
    // 29/30, is about 0.193. The start below is set one tick back for the same reason.
    const float strength = 29.0f / 30;
    EXPECT_EQ(globals.GetVector("_Ores"), Vector4(Cell.ToVector2(), std::min((1 - strength) * 6, 1.0f) * strength, 5));
    const std::int64_t start = GetMain().GetFrameEvents().Time() - 1;
    ASSERT_TRUE(RunUntil([&] { return globals.GetInt("_OresCount") == 0; }));
    EXPECT_EQ(GetMain().GetFrameEvents().Time() - start, 30);
    RunFrames(2);
    EXPECT_EQ(ViewsInUse(), 0);
}

TEST_F(EffectsTest, WeatherKeepsItsScheduleAlsoWhenTheClockJumpsOverIt)
{
    const WorldData& world = GetWorld().GetWorldData();
    IFrameEvents& clock = GetMain().GetFrameEvents();
    // Lands beyond the stop, so the event was never seen to run. A new one must still be planned,
    // well ahead of the clock.
    clock.SetTime(world.stopWeatherEvent + 100);
    RunSeconds(0.2f);
    EXPECT_GT(world.startWeatherEvent, clock.Time() + 5900);

    clock.SetTime(world.startWeatherEvent);
    RunSeconds(0.2f);
    EXPECT_EQ(Viewer().ShownWeather(), WeatherType::Rain);
    LeaveWorld();
    EnterWorld();
    EXPECT_EQ(Viewer().ShownWeather(), WeatherType::Rain);

    // Asks for the world data again, as the reference taken at the top belongs to the world that
    // was left.
    clock.SetTime(GetWorld().GetWorldData().stopWeatherEvent);
    RunSeconds(0.2f);
    EXPECT_FALSE(GetMain().GetWeatherController().WeatherActive());
    EXPECT_EQ(ViewsInUse(), 0);
}

// The stop tick itself is already past the weather, also for an event that begins and ends there.
TEST_F(EffectsTest, WeatherIsNeverOnAtItsStopTick)
{
    WeatherController& weather = GetMain().GetWeatherController();
    IFrameEvents& clock = GetMain().GetFrameEvents();
    std::vector<bool> raised;
    // Declared after the vector that its callback writes to, so it is destroyed first.
    Engine::Tracked listener;
    weather.WeatherStatusChanged.Subscribe(listener, [&](bool active, WeatherType) { raised.push_back(active); });
    for (const std::int64_t length : {0, 1}) {
        raised.clear();
        // From tick 1000 the start is 1010. With length 0 the clock is put at 1009 and the next
        // tick, 1010, is the stop; with length 1 it is put at 1010 and the stop is 1011. Neither
        // may raise an event, on or off.
        const std::int64_t start = clock.Time() + 10;
        weather.GenerateNextEvent(clock.Time(), start, start + length);
        clock.SetTime(start + length - 1); // the next tick is the stop tick
        RunFrames(2);
        EXPECT_FALSE(weather.WeatherActive()) << length;
        EXPECT_EQ(raised, std::vector<bool>{}) << length;
    }
}

TEST_F(EffectsTest, WeatherSuitsTheBiomeAndEndsOnRoofsAndWater)
{
    GetMain().GetWeatherController().ForceWeather(WeatherType::Sand);
    EXPECT_EQ(Viewer().ShownWeather(), WeatherType::Sand);
    for (const auto& [biome, weather] : {std::pair{BiomeId::Snow, WeatherType::Snow},
                                         {BiomeId::Desert, WeatherType::None},
                                         {BiomeId::Jungle, WeatherType::Rain}}) {
        // No weather is started anew between the biomes, so the viewer has to change on this event
        // alone.
        GetPlayer().BiomeChanged.Raise(biome);
        EXPECT_EQ(Viewer().ShownWeather(), weather);
    }

    const Vector2i basin = Spawn + Vector2i(8, 20);
    // A block three wide and two high with its upper middle cell hollowed out. Rain first lands on
    // the stone below, at the cell's lower edge, and then on the water, at its upper edge; 0.4 to
    // the side is still within that column.
    Fill(basin - Vector2i::One, basin + Vector2i::Right, ItemId::Stone);
    Fill(basin, basin, ItemId::Air);
    RunFrames(2);
    EXPECT_EQ(Viewer().GroundAt(basin.x + 0.4f), basin.y - 0.5f);
    Fill(basin, basin, ItemId::Water);
    RunFrames(2);
    EXPECT_EQ(Viewer().GroundAt(basin.x + 0.4f), basin.y + 0.5f);
}

} // namespace
} // namespace Quorvale
