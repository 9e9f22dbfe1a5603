/*
 * Opens the developer scenes by name, works them with mouse and buttons, and reads their labels or
 * objects. Tools that lie over the game must survive its start, while the others are complete in
 * their own scene. The liquids and thread scenes use background threads, so those tests also check
 * that the threads stop. Two small tests need no scene: one for the water store, and one for the
 * dump file, which is written in batches.
 */
#include "scenarios/developer/DeveloperScenes.h"

#include "app/GameScenes.h"
#include "core/Main.h"
#include "core/MathHelper.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/files/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "persistence/PathHelper.h"
#include "scenarios/developer/DebugHelper.h"
#include "scenarios/developer/EllipseTestSceneController.h"
#include "scenarios/developer/LightPerfReporter.h"
#include "scenarios/developer/PerformanceCpuThreadTester.h"
#include "scenarios/developer/PolylineRenderer.h"
#include "scenarios/developer/liquids/CellMap.h"
#include "scenarios/developer/liquids/TestWaterSceneController.h"
#include "support/EngineTest.h"
#include "support/Hands.h"

#include <gmock/gmock.h>
#include <limits>

namespace Quorvale::Testing {
namespace {

using Engine::FindObjectOfType;
using Engine::MouseButton;
using testing::HasSubstr;

class DeveloperScene : public EngineTest {
protected:
    void Open(std::string_view name)
    {
        GameScenes::Install();
        DeveloperScenes::Install();
        // Both sets of scenes must be installed first, since the name is looked up among them.
        Engine::Scenes::Load(Engine::Scenes::IndexOf(name));
        RunFrames(5);
    }

    static const std::string& TextOf(std::string_view path)
    {
        return Engine::GameObject::Find(path)->RequireComponent<Ui::Text>().GetText();
    }

    void Put(MouseButton button, Vector2i cell)
    {
        // Aims at the middle of the cell. For (2, 1) that is 2.5 and 1.5 times the cell size.
        Engine::Input::Feed::MouseMove((cell.ToVector2() + 0.5f) * float{TestWaterSceneController::CellSize});
        Engine::Input::Feed::MouseDown(button);
        RunFrames(1);
        Engine::Input::Feed::MouseUp(button);
        RunFrames(11);
    }
};

TEST_F(DeveloperScene, ToolsThatLieOverTheGameOutlastItsStart)
{
    for (const auto& [scene, tool] : {std::pair{"Debug", "DebugPanelsKeeper(Clone)"},
                                      {"LightTiming", "LightPerfReporter"},
                                      {"Notch", "NotchOverlay"}}) {
        Open(scene);
        EXPECT_TRUE(RunUntil([] { return Main::HasInstance() && Main::Instance().MenuInitialized(); })) << scene;
        EXPECT_TRUE(Hands::Sees(tool)) << scene;
        // Each tool outlives a change of scene, so only a fresh engine keeps it out of the next
        // turn.
        RestartEngine();
    }
}

TEST_F(DeveloperScene, WaterFallsIntoACupAndLavaTurnsItToObsidian)
{
    using Testbed = TestWaterSceneController;
    Open("Liquids");
    CellMap& map = *FindObjectOfType<CellMap>();
    EXPECT_EQ(map.At(127, 127).color, Testbed::Ground);

    // The left button sets ground, which closes the side of the cell at (1, 1) and makes it a cup.
    // The right button pours water and the middle one lava.
    Put(MouseButton::Left, {2, 1});
    // This cell lies outside the map, and a click there must do no harm.
    Put(MouseButton::Right, {-3, 4});
    Put(MouseButton::Right, {1, 5});
    ASSERT_TRUE(RunUntil([&] { return map.At(1, 1).fillAmount > 0.9f; }));
    EXPECT_EQ(map.At(1, 1).color, Testbed::Water);
    EXPECT_EQ(map.At(1, 5).fillAmount, 0);

    Put(MouseButton::Middle, {1, 2});
    // Either cell will do, as it is left open which of the two liquids turns to stone.
    EXPECT_TRUE(
        RunUntil([&] { return map.At(1, 1).color == Testbed::Obsidian || map.At(1, 2).color == Testbed::Obsidian; }));

    // Fresh water keeps the simulation busy, so that the scene is destroyed in the middle of its
    // work and the thread must still stop.
    Put(MouseButton::Right, {20, 40});
    FindObjectOfType<Testbed>()->GetGameObject().DestroyImmediate();
    EXPECT_FALSE(ThreadProcessor::Instance().IsRunning());
}

TEST(TestWorldAccessor, StoresEveryLevelButReportsOnlyVisibleSteps)
{
    TestWorldAccessor box(3, 3);
    EXPECT_TRUE(box.UpdateBlock({.x = 1, .y = 1, .water = 5000}));
    EXPECT_FALSE(box.UpdateBlock({.x = 1, .y = 1, .water = 5160}));
    // Levels are kept in steps of 1/128 of 10000. 5000 is step 64, and 5160 falls to step 66,
    // stored as 5156. The step changed, but not by enough to be reported as visible.
    EXPECT_EQ(box.GetWaterCell(1, 1)->water, 66 * 10000 / 128);
    EXPECT_TRUE(box.UpdateBlock({.x = 1, .y = 1, .water = 5000, .lava = 100}));
    // Where lava is given along with water, the water is dropped.
    EXPECT_EQ(box.GetWaterCell(1, 1)->water, 0);
    // Columns run from 0 to 2 in a box of three, so 3 is outside and is turned down.
    EXPECT_FALSE(box.UpdateBlock({.x = 3, .y = 1, .water = 5000}));
}

TEST_F(DeveloperScene, ThreadsAreAddedUntilTheSlowDownIsCritical)
{
    struct Case {
        std::array<int, 6> milliseconds; // by the number of spinning threads
        int measured, recomended, critical;
    };
    Open("Threads");
    auto& tester = *FindObjectOfType<PerformanceCpuThreadTester>();
    // The recommended number is the last one before a marked slow-down, and the critical number
    // the last before a severe one. In the first device 410 against 400 passes, 470 does not, and
    // 600 ends the run, which gives 1 and 3. In the second nothing ever slows, so both stay 0.
    for (const Case& device : {Case{{400, 410, 470, 480, 600}, 5, 1, 3},
                               {{400, 400, 400, 400, 400, 400}, 6, 0, 0},
                               {{400, 470, 480, 600}, 4, 0, 2},
                               {{400, 800}, 2, 0, 0}}) {
        // Stands in for real work. Any count under ten billion takes 299, which the tester finds
        // too short, so it raises the count until it reaches the number expected in the result.
        tester.timeTask = [&](std::int64_t count) {
            return count < 10'000'000'000 ? 299 : device.milliseconds.at(std::size_t(tester.SpinningThreads()));
        };
        Hands::Tap("StartTest");
        ASSERT_TRUE(RunUntil([&] { return !tester.TestInProgress(); }));
        // One line for each measurement and one more for the summary.
        EXPECT_EQ(std::ranges::count(TextOf("Result"), '\n'), device.measured + 1);
        EXPECT_THAT(TextOf("Result"),
                    HasSubstr(fmt::format("(on 10000000000 iterations): recomended = {}, critical = {}",
                                          device.recomended, device.critical)));
        EXPECT_EQ(tester.SpinningThreads(), 0);
    }
    // The eight values add up to 40, so the mean is 5. The squared distances add up to 32, and
    // divided by 8 that is 4, whose root is 2. Dividing by 7 would print 2.1.
    EXPECT_EQ(PerformanceCpuThreadResult({2, 4, 4, 4, 5, 5, 7, 9}).ToString(),
              "PerformanceCpuThreadResult: points = 8, Mid = 5.0, Sko = 2.0");
}

TEST_F(DeveloperScene, TheEllipseIsTracedInTwoSecondsOrDrawnAtOnce)
{
    Open("Ellipse");
    const auto& points = FindObjectOfType<PolylineRenderer>()->points;
    Hands::Tap("Animate");
    RunSeconds(3);
    // The third second adds no points, as the tracing is over after two.
    EXPECT_NEAR(static_cast<double>(points.size()), 120, 1);

    Hands::Tap("Animate");
    // Drawing must stop the tracing just begun, or its points would be added to the 60.
    Hands::Tap("Draw");
    RunSeconds(1);
    EXPECT_NEAR(static_cast<double>(points.size()), 60, 1);

    using MathHelper::PI;
    // Results lie from 0 up to, but not including, a full turn. A tiny negative angle plus a full
    // turn rounds to exactly a full turn in a float, so it has to become 0. Infinity has no
    // remainder, and is taken as 0 too.
    for (const auto& [angle, clamped] :
         {std::pair{2 * PI, 0.0f}, {-PI, PI}, {-1e-9f, 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f}})
        EXPECT_EQ(EllipseTestSceneController::ClampRadian(angle), clamped) << angle;
}

TEST_F(DeveloperScene, TheHashIsPrinted)
{
    Open("Hash");
    Hands::Tap("PrintHash");
    EXPECT_THAT(TextOf("Result"), testing::MatchesRegex("hash: -?[0-9]+"));
}

TEST_F(DeveloperScene, TimingsAreAveragedUntilCleared)
{
    Open("LightTiming");
    Hands::Tap("ClearStat");
    for (const int ticks : {10'000, 20'000, 30'001})
        LightPerfReporter::AddResult("Sky", ticks);
    RunFrames(1);
    // There are 10,000 ticks in a millisecond. The three add up to 60,001, and a third of that is
    // shown as 2ms, while the last keeps its odd tick as 3.0001ms.
    EXPECT_EQ(TextOf("LogWindow"), "Sky:\n-Avarage time: 2ms\n-Last time: 3.0001ms\n");
    Hands::Tap("ClearStat");
    EXPECT_EQ(TextOf("LogWindow"), "");
}

TEST_F(DeveloperScene, TheDumpIsWrittenAHundredLinesAtATime)
{
    // A file not yet written reads as empty, so it counts as having no lines.
    const auto dump = [] { return Engine::Files::ReadText(PathHelper::SavePath() / "Dump.txt").value_or(""); };
    for (int line = 1; line <= 101; ++line) {
        DebugHelper::Log(std::to_string(line));
        ASSERT_EQ(std::ranges::count(dump(), '\n'), line < 100 ? 0 : 100);
    }
    DebugHelper::Dump(true);
    // The pattern must match the whole file, so the forced dump replaced the first hundred lines
    // and did not add to them.
    EXPECT_THAT(dump(), testing::MatchesRegex("[-0-9]{10} [:0-9]{8}: 101\n"));
}

} // namespace
} // namespace Quorvale::Testing
