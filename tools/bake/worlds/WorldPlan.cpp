/*
 * Holds the table of world templates and hands it out as a read-only view. Rows are filled by
 * position, so their values must follow the field order of WorldPlan.
 */
#include "bake/worlds/WorldPlan.h"

namespace Quorvale::Bake {
namespace {

using enum ItemId;
using enum Homestead;

// All four fields are ItemIds, so two swapped values would still compile.
constexpr Masonry Blue{BlueBrick, BlueBrickWall, BlueSlabWall, BlueTiledWall};
constexpr Masonry Green{GreenBrick, GreenBrickWall, GreenSlabWall, GreenTiledWall};
constexpr Masonry Pink{PinkBrick, PinkBrickWall, PinkSlabWall, PinkTiledWall};

// clang-format off
constexpr WorldPlan Plans[] = {
    //    name            seed      homestead       spawn  sea  desert        snow          jungle        dungeon
    {0,   "Bramble Vale", 0xB4A3B1, TutorialGround, 2120,  942, {2620, 3060}, {1020, 1580}, {3190, 3770}, 660,  Blue},
    {1,   "Fernhollow",   0xFE4211, Glade,          2070,  938, {430, 900},   {2600, 3180}, {1030, 1640}, 3540, Green},
    {2,   "Amber Downs",  0xA3BE42, Glade,          2140,  946, {1160, 1660}, {3240, 3780}, {420, 1020},  2870, Pink},
    {3,   "Thistle Reach",0x7415E3, Glade,          2096,  934, {3300, 3780}, {420, 960},   {2540, 3160}, 1340, Blue},
    {666, "Test Meadow",  0x7E5766, ProvingGround,  2114,  978, {1200, 1640}, {2640, 3100}, {560, 1080},  3460, Green},
};
// clang-format on

} // namespace

// The view points at static data and stays valid throughout the program. Numbers are not indices:
// 666 sits at index 4.
std::span<const WorldPlan> WorldPlans()
{
    return Plans;
}

} // namespace Quorvale::Bake
