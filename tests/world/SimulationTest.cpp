/*
 * Plays small scenes in the running game and checks what liquids, explosions and the day clock
 * make of them. A scene is painted as text above the player, time runs for a stated while, and the
 * result is read back as text or cell by cell. A picture shows the kind of a liquid but not its
 * depth, so tests that care about amounts read the depths themselves.
 */
#include "catalogue/ItemSet.h"
#include "engine/base/WorldLock.h"
#include "entities/ILivingCreatureStatsController.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "rendering/weather/WeatherController.h"
#include "world/WorldData.h"
#include "world/WorldTest.h"
#include "world/explosions/ExplosionManager.h"
#include "world/light/DayNightTimeManager.h"
#include "world/liquids/WorldAccessor.h"

namespace Quorvale::Testing {
namespace {

using Simulation = WorldTest;

TEST_F(Simulation, LiquidsFlowBurnQuenchAndHarden)
{
    // Each case is the scene before and after. In the first, two full cells of water end up spread
    // over four columns at about half depth, and still read as '~' because any depth does.
    const std::tuple<std::string_view, Picture, Picture> cases[] = {
        {"water levels out", {"#~...#", "#~...#", "######"}, {"#....#", "#~~~~#", "######"}},
        {"and quenches only fire", {"#T~m#", "#####"}, {"#~~m#", "#####"}},
        {"lava burns", {"#^m#", "####"}, {"#^^#", "####"}},
        {"water on lava", {"#~#", "#^#", "###"}, {"#.#", "#O#", "###"}},
    };
    for (const auto& [name, before, after] : cases) {
        Paint(Picture(4, "......"));
        Paint(before);
        RunSeconds(2);
        EXPECT_EQ(Look(after), after) << name;
    }
}

TEST_F(Simulation, DiggingWakesAPoolAndABlockDisplacesIt)
{
    Paint({"#~#.#", "#####"});
    RunSeconds(1);
    Dig(At(2, 1));
    ASSERT_TRUE(RunUntil([] { return GetWorld().GetTileData(At(3, 1)).ContainsWater(); }, 1));
    Build(ItemId::Stone, At(2, 1));
    RunSeconds(1);
    EXPECT_EQ(Look({".....", "....."}), (Picture{"#~#~#", "#####"}));
    // The picture cannot tell this: a stone cell reads as '#' whether or not liquid is left in it.
    EXPECT_FALSE(GetWorld().GetTileData(At(2, 1)).ContainsLiquid());
}

// The cell is written past the world, so that only the event can tell the pool of it.
TEST_F(Simulation, APoolLearnsOfAChangeBesideItFromTileChanged)
{
    Paint({"#~#.#", "#####"});
    RunSeconds(1);
    const TileDataPosition wall = GetWorld().GetTileDataPosition(At(2, 1));
    const BlockChange dug{.worldPos = At(2, 1),
                          .inChunkPos = wall.inChunkPos,
                          .oldBlock = wall.chunk->GetTile(wall.inChunkPos),
                          .newBlock = {}};
    wall.chunk->SetTile(wall.inChunkPos, {}, ChunkletLayer::Main, true);
    RunSeconds(1);
    // A whole second without flow shows that the direct write went unnoticed, so the water seen
    // later is owed to the event.
    ASSERT_FALSE(GetWorld().GetTileData(At(2, 1)).ContainsWater());

    GetWorld().TileChanged.Raise(*wall.chunk, std::span(&dug, 1));
    EXPECT_TRUE(RunUntil([] { return GetWorld().GetTileData(At(3, 1)).ContainsWater(); }, 1));
}

// The tick has queued a pass by then, which knows the cell as it was before.
TEST_F(Simulation, ABucketPouredIntoFlowingWaterIsNotLost)
{
    Paint({"#~........#", "###########"});
    ASSERT_TRUE(RunUntil([] { return GetWorld().GetTileData(At(2, 1)).ContainsWater(); }, 1));
    int expected = 0;
    const auto total = [] {
        int depth = 0;
        for (int x = 1; x <= 9; ++x)
            depth += GetWorld().GetTileData(At(x, 1)).depth;
        return depth;
    };
    // Tries on each tick until one build succeeds; after that expected is no longer 0 and nothing
    // more is poured. The total is taken right after the pour, before the flow goes on.
    const auto pouring = GetMain().GetFrameEvents().OnTick.Subscribe([&](std::int64_t) {
        if (expected == 0 && Build(ItemId::Water, At(2, 1)))
            expected = total();
    });
    RunSeconds(3);
    // One full cell is 128, so a total above 150 proves that the bucket added water. The margin of
    // 9 allows one depth step for each of the nine cells.
    EXPECT_GT(expected, 150);
    EXPECT_NEAR(total(), expected, 9);
}

// A chunk keeps depths of 0..128 and the screen tells 16 steps apart; the world hears only of what can be seen.
TEST_F(Simulation, LiquidMassesBecomeDepthsAndOnlyVisibleStepsAreAnnounced)
{
    const Engine::WorldLock lock;
    WorldAccessor accessor(GetMain(), GetWorld());
    const Vector2i cell = At(1, 1);
    struct Case {
        std::string_view name;
        std::uint8_t oldWaterDepth;
        LiquidCell mass;
        TileData shown;
        bool announced;
    };
    // A mass of 10000 is depth 128, about 78 to a step. Thus 5078 gives 65 and 5625 gives 72; seen
    // in sixteenths, 64 and 65 both fall in step 8 while 72 is step 9. Water of 30 comes to 0.38
    // and is raised to 1, whereas lava of 39 comes to 0.499 and vanishes.
    const Case cases[] = {
        {"the least water shows", 0, {.water = 30}, {.liquidType = LiquidType::Water, .depth = 1}, true},
        {"the least lava does not", 0, {.lava = 39}, {}, false},
        {"lava hides water", 0, {.water = 9000, .lava = 5000}, {.liquidType = LiquidType::Lava, .depth = 64}, true},
        {"a step too small to see", 64, {.water = 5078}, {.liquidType = LiquidType::Water, .depth = 65}, false},
        {"a step that shows", 64, {.water = 5625}, {.liquidType = LiquidType::Water, .depth = 72}, true},
        {"drying up shows", 1, {}, {}, true},
    };
    for (const Case& c : cases) {
        Paint({"#.#", "###"});
        if (c.oldWaterDepth > 0)
            Put(cell, {.liquidType = LiquidType::Water, .depth = c.oldWaterDepth});
        LiquidCell mass = c.mass;
        mass.x = cell.x;
        mass.y = cell.y;
        EXPECT_EQ(accessor.UpdateBlock(mass), c.announced) << c.name;
        EXPECT_EQ(accessor.TakeChanges().Success(), c.announced) << c.name;
        const TileData stored = GetWorld().GetTileData(cell);
        EXPECT_EQ(stored.liquidType, c.shown.liquidType) << c.name;
        if (c.shown.liquidType != LiquidType::None) {
            EXPECT_EQ(stored.depth, c.shown.depth) << c.name;
        }
    }

    // And back: a half brick lets liquid by, a whole block and obsidian do not, a torch is no obstacle.
    using W = WorldAccessor;
    EXPECT_EQ(W::ConvertToWaterCell(0, 0, {.liquidType = LiquidType::Water, .depth = 1}).water, 78);
    EXPECT_EQ(W::ConvertToWaterCell(0, 0, {.liquidType = LiquidType::Lava, .depth = 128}).lava, 10000);
    EXPECT_TRUE(W::ConvertToWaterCell(0, 0, {.tileId = ItemId::Stone}).IsGround());
    EXPECT_FALSE(
        W::ConvertToWaterCell(0, 0, {.tileId = ItemId::Stone, .brickStyle = BrickStyle::HalfBrick}).IsGround());
    EXPECT_TRUE(W::ConvertToWaterCell(0, 0, {.tileId = ItemId::ObsidianOre}).isObsidian);
    EXPECT_FALSE(W::ConvertToWaterCell(0, 0, {.tileId = ItemId::Torch}).IsGround());
}

TEST_F(Simulation, ObsidianDoesNotTakeABiteOutOfAFilledChest)
{
    const Picture room{"#..#", "#..#", "####"};
    Paint(room);
    ASSERT_TRUE(Build(ItemId::Chest_forest_1, At(1, 1)));
    GetMain()
        .GetTileEntityManager()
        .GetChest(At(1, 1), ItemId::Chest_forest_1)
        ->AddItem(ItemSet::GetItemClone(ItemId::Torch, 1), 1, OriginOfItem::Chest);
    // Both liquids go into the two lower cells of the chest, side by side, through the liquid
    // layer alone, so the chest's tiles are still there when they meet.
    for (const auto& [x, liquid] : {std::pair{1, LiquidType::Water}, {2, LiquidType::Lava}})
        GetWorld().UpdateBlock(At(x, 1), {.liquidType = liquid, .depth = 128}, ChunkletLayer::Liquid, true, false,
                               true);
    RunSeconds(1);
    EXPECT_EQ(Look(room), (Picture{"#CC#", "#CC#", "####"}));
    EXPECT_FALSE(GetWorld().GetTileData(At(2, 1)).ContainsLiquid());
}

TEST_F(Simulation, AFuseBurnsDownAndTheBlastSparesBedrock)
{
    Picture field(21, std::string(21, 's'));
    field[10][11] = 'B';
    Paint(field);
    ExplosionManager& explosions = GetMain().GetExplosionManager();
    const ExplosionController& first = explosions.ActivateController();
    explosions.OnExploded(first);

    explosions.FuseTnt(At(10, 10), nullptr, 4);
    RunSeconds(1.4f);
    EXPECT_EQ(Look(field), field);
    RunSeconds(0.2f);
    EXPECT_EQ(GetWorld().GetTileData(At(9, 10)).tileId, ItemId::Air);
    EXPECT_EQ(GetWorld().GetTileData(At(11, 10)).tileId, ItemId::Bedrock);
    EXPECT_EQ(GetWorld().GetTileData(At(2, 10)).tileId, ItemId::Sand);

    explosions.ActivateController().Explosion({5, 500}, 4, false, nullptr); // not loaded
    // Getting the same controller again shows that it was given back even after a blast where
    // nothing is loaded.
    EXPECT_EQ(&explosions.ActivateController(), &first);
}

TEST_F(Simulation, ABlastHurtsOnlyWithinTwiceItsPower)
{
    GetWorld().GetWorldData().difficulty = Difficulty::Normal;
    GetPlayer().SetTrPosition(Origin.ToVector2());
    // Compares health just before and just after one blast, with no frames run between, so neither
    // healing nor an earlier blast counts.
    const auto damageFrom = [](Vector2 offset) {
        const float before = GetPlayer().StatsController().Health();
        GetMain().GetExplosionManager().ActivateController().Explosion(Origin.ToVector2() + offset, 4, false, nullptr);
        return before - GetPlayer().StatsController().Health();
    };
    EXPECT_EQ(damageFrom({8, 0}), 0);
    // The bedrock stands between blast and player and shields part of them, hence 0.85 instead of
    // 1. The 0.5 comes from a distance of about 4 out of a reach of 8.
    Put(At(2, 1), {.tileId = ItemId::Bedrock});
    EXPECT_NEAR(damageFrom({4, 0.5f}), 20.4, 0.7); // exposure 0.5 x 0.85
}

TEST_F(Simulation, TheSkyFollowsTheClockAndAnnouncesEachDayAndNightOnce)
{
    IFrameEvents& clock = GetMain().GetFrameEvents();
    DayNightTimeManager& sky = GetMain().GetDayNightManager();
    // Puts the next weather far beyond the ticks used here, since weather dims the sky as well.
    GetWorld().GetWorldData().startWeatherEvent = GetWorld().GetWorldData().stopWeatherEvent = 1'000'000;
    RunSeconds(0.1f);
    Engine::Tracked listener;
    std::string heard;
    sky.DayHasStarted.Subscribe(listener, [&] { heard += 'D'; });
    sky.NightHasStarted.Subscribe(listener, [&] { heard += 'N'; });

    using enum DayNightInterval;
    // Tick 12000 is the middle of dusk and gives the mean of 127 and 28, which is 77.5; dawn
    // mirrors this around 24000. Night begins when dusk ends and lasts through dawn. The events
    // add up over the cases, so "ND" is one N and one D in all.
    const std::tuple<int, DayNightInterval, float, bool, std::string_view> cases[] = {
        {11774, Day, 127, false, ""},   {12000, Dusk, 77.5f, false, ""}, {12225, Night, 28, true, "N"},
        {23774, Night, 28, true, "N"},  {24000, Dawn, 77.5f, true, "N"}, {24225, Day, 127, false, "ND"},
        {24226, Day, 127, false, "ND"},
    };
    for (const auto& [tick, state, level, night, events] : cases) {
        // Stops one tick short and lets the game reach the tick itself, so the sky sees it pass
        // like any other.
        clock.SetTime(tick - 1);
        ASSERT_TRUE(RunUntil([&, tick = tick] { return clock.Time() == tick; }));
        EXPECT_EQ(sky.State(), state) << tick;
        EXPECT_FLOAT_EQ(sky.SkyLightLevel(), level) << tick;
        EXPECT_EQ(sky.IsNight(), night) << tick;
        EXPECT_EQ(heard, events) << tick;
    }

    GetMain().GetWeatherController().ForceWeather(WeatherType::None);
    RunSeconds(0.1f);
    // Forced weather takes 40 off the daylight of 127, even with the type None.
    EXPECT_EQ(sky.SkyLightLevel(), 87);
    GetMain().GetWeatherController().StopWeather();
    RunSeconds(0.1f);
    EXPECT_EQ(sky.SkyLightLevel(), 127);
}

} // namespace
} // namespace Quorvale::Testing
