/*
 * Tables of inputs and expected values pin down the small core helpers: rounding to cells and
 * chunks, shortening counts, finding an aspect ratio and rating a device. These are called
 * directly and need no engine. The one case that creates game objects runs on the EngineTest
 * fixture instead.
 */
#include "core/Helper.h"
#include "core/AspectRatio.h"
#include "core/DeviceAnalyzer.h"
#include "core/Utils.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorvale {
namespace {

TEST(Coordinates, RoundAwayFromZeroAndFloorToChunks)
{
    // The two roundings differ on halves: the vector takes -2.5 to -3, RoundToInt takes it to -2,
    // so one can't stand in for the other.
    EXPECT_EQ(Vector2i(2.5f, -2.5f), Vector2i(3, -3));
    EXPECT_EQ(MathHelper::RoundToInt(-2.5f), -2);
    // A chunk is keyed by its lowest x and is 32 wide. Cell -1 belongs to chunk -32, where a
    // division that truncates would give 0.
    for (const auto& [x, key] : {std::pair{0, 0}, {31, 0}, {32, 32}, {-1, -32}})
        EXPECT_EQ(Helper::WorldToChunkPosition(Vector2i(x, 0)).x, key) << x;
    // A float position is floored, not rounded to a cell first: 31.9 would become 32 and land in
    // the next chunk.
    EXPECT_EQ(Helper::WorldToChunkPosition(Vector2(31.9f, 0)).x, 0);
}

TEST(Coordinates, RoundingMatchesTheLibraryRightUpToTheLimits)
{
    // Adding 0.5 to this float gives exactly 1, so rounding by "add a half and truncate" would
    // return 1 instead of 0.
    const float justBelowHalf = std::nextafter(0.5f, 0.0f);
    const float lastWithHalves = 8388607.5f; // the largest float with a fraction
    for (const float value : {0.0f, -0.0f, justBelowHalf, -justBelowHalf, 0.5f, -0.5f, 1.5f, -1.5f, 2.4999998f, -7.5f,
                              lastWithHalves, -lastWithHalves, 8388609.0f, 16777217.0f, 123456792.0f, 1e9f, -1e9f}) {
        EXPECT_EQ(RoundAwayFromZero(value), static_cast<int>(std::round(value))) << value;
    }
    // Casting a float beyond the range of int is undefined, so such values stop at a billion
    // either way, and NaN takes the lower end.
    for (const auto& [value, cell] : {std::pair{3e9f, 1000000000},
                                      {-3e9f, -1000000000},
                                      {std::numeric_limits<float>::infinity(), 1000000000},
                                      {std::numeric_limits<float>::quiet_NaN(), -1000000000}})
        EXPECT_EQ(RoundAwayFromZero(value), cell) << value;
}

using SceneHelper = Testing::EngineTest;

TEST_F(SceneHelper, AChildFromATemplateSitsAtItsParentsOriginUnderItsOwnName)
{
    class Marker final : public Engine::Behaviour {};
    const Helper::SceneTemplate source = [] {
        Engine::GameObject& made = Engine::GameObject::Create("Marker(Clone)");
        made.SetLocalPosition({4, 5});
        made.SetLocalRotation(30);
        made.SetLocalScale({2, 2});
        return &made.AddComponent<Marker>();
    };
    Engine::GameObject& parent = Engine::GameObject::Create("Parent");
    parent.SetLocalPosition({10, 20});

    // Under a parent the template's own place, turn and scale are dropped, so the child stands at
    // (10, 20), not (14, 25).
    Engine::GameObject* child = Helper::AddChild(&parent, source, "Named");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(child->Name(), "Marker(Clone)");
    EXPECT_EQ(child->Position(), Vector2(10, 20));
    EXPECT_EQ(child->LocalRotation(), 0);
    EXPECT_EQ(child->LocalScale(), Vector2(1, 1));

    // Without a parent there is no origin to sit at, and the template's (4, 5) is kept.
    Engine::GameObject* alone = Helper::AddChild(nullptr, source, "Named");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->Parent(), nullptr);
    EXPECT_EQ(alone->LocalPosition(), Vector2(4, 5));
    EXPECT_EQ(Helper::AddChild(&parent, {}, "Named"), nullptr);
}

TEST(Counts, AreShortenedWithoutRoundingUp)
{
    // Digits are cut, not rounded: 2,147,483,647 gives 2.14G, not 2.15G. An exact 1000 has no
    // decimals, while 1001 shows two.
    for (const auto& [count, text] : {std::pair{999, "999"},
                                      {1000, "1K"},
                                      {1001, "1.00K"},
                                      {1'234'567, "1.23M"},
                                      {1'500'000, "1.5M"},
                                      {2'147'483'647, "2.14G"}})
        EXPECT_EQ(Utils::ToReadableSIUnit(count), text);
}

TEST(AspectRatio, IsTheFirstNearlyWholeOne)
{
    EXPECT_EQ(AspectRatio::GetAspectRatio(1280, 720), Vector2(16, 9));
    EXPECT_EQ(AspectRatio::GetAspectRatio(1024, 768), Vector2(4, 3));
    // 2960 / 1440 is 2.0556, near enough to whole at a height of 1, whereas 1280 / 720 passes over
    // 7.11 to 4 and goes on to 16 to 9.
    EXPECT_EQ(AspectRatio::GetAspectRatio(2960, 1440), Vector2(2.06f, 1));
    EXPECT_EQ(AspectRatio::GetAspectRatio(800, 0), Vector2(1, 1));
}

TEST(DeviceAnalyzer, RatesByTheWeakestPart)
{
    EXPECT_EQ(DeviceAnalyzer({"", 512, 2048, 4}).TotalPerformance(), DevicePerformance::Medium);
    EXPECT_EQ(DeviceAnalyzer({"", 1024, 1000, 8}).TotalPerformance(), DevicePerformance::ExtraLow);
    // The model's name decides here, as the zeros would not earn High.
    EXPECT_EQ(DeviceAnalyzer({"SM-G965F", 0, 0, 2}).TotalPerformance(), DevicePerformance::High);
}

} // namespace
} // namespace Quorvale
