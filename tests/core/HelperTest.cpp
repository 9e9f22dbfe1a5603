#include "core/Helper.h"
#include "core/AspectRatio.h"
#include "core/DeviceAnalyzer.h"
#include "core/Utils.h"

#include <gtest/gtest.h>

namespace Quorvale {
namespace {

TEST(Coordinates, RoundAwayFromZeroAndFloorToChunks)
{
    EXPECT_EQ(Vector2i(2.5f, -2.5f), Vector2i(3, -3));
    EXPECT_EQ(MathHelper::RoundToInt(-2.5f), -2);
    for (const auto& [x, key] : {std::pair{0, 0}, {31, 0}, {32, 32}, {-1, -32}})
        EXPECT_EQ(Helper::WorldToChunkPosition(Vector2i(x, 0)).x, key) << x;
    EXPECT_EQ(Helper::WorldToChunkPosition(Vector2(31.9f, 0)).x, 0);
}

TEST(Counts, AreShortenedWithoutRoundingUp)
{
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
    EXPECT_EQ(AspectRatio::GetAspectRatio(2960, 1440), Vector2(2.06f, 1));
    EXPECT_EQ(AspectRatio::GetAspectRatio(800, 0), Vector2(1, 1));
}

TEST(DeviceAnalyzer, RatesByTheWeakestPart)
{
    EXPECT_EQ(DeviceAnalyzer({"", 512, 2048, 4}).TotalPerformance(), DevicePerformance::Medium);
    EXPECT_EQ(DeviceAnalyzer({"", 1024, 1000, 8}).TotalPerformance(), DevicePerformance::ExtraLow);
    EXPECT_EQ(DeviceAnalyzer({"SM-G965F", 0, 0, 2}).TotalPerformance(), DevicePerformance::High);
}

} // namespace
} // namespace Quorvale
