/*
 * Sets up a blank world that already carries its plan's number and name, and gives the passes
 * their block edits. Those edits overwrite kept cells too, so a pass that must spare them has to
 * ask IsUnclaimed first.
 */
#include "bake/worlds/Land.h"

#include "persistence/PathHelper.h"

namespace Quorvale::Bake {

// The plan is held by reference and must outlive the land.
Land::Land(const WorldPlan& worldPlan) : plan(worldPlan)
{
    record.worldId = plan.number;
    record.worldName = plan.name;
    record.isNew = true;
    // Even a copy that was never given its own seed must lead back to this template.
    while (PathHelper::GetRndBasedOnSeed(record.randomSeed) != plan.number)
        ++record.randomSeed;
}

int Land::FloorBelow(int x, int y) const
{
    // Rows below the world count as solid, so the walk ends at row 0 at the latest.
    while (!IsSolid(x, y - 1))
        --y;
    return y;
}

void Land::Fill(Area area, ItemId block)
{
    ForEach(area, [&](Cell& cell, int, int) { cell.Fill(block); });
}

void Land::Clear(Area area)
{
    ForEach(area, [](Cell& cell, int, int) { cell.Clear(); });
}

void Land::Paper(Area area, ItemId wall)
{
    ForEach(area, [&](Cell& cell, int, int) { cell.wall = wall; });
}

void Land::Hollow(Area area, ItemId wall)
{
    Clear(area);
    Paper(area, wall);
}

void Land::Keep(Area area)
{
    ForEach(area, [](Cell& cell, int, int) { cell.kept = true; });
}

void Land::LeaveBare(Area area)
{
    ForEach(area, [](Cell& cell, int, int) { cell.bare = true; });
}

bool Land::IsUnclaimed(Area area) const
{
    for (int y = area.bottom; y <= area.top; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            // Cells outside the world are kept, so an area reaching over the edge counts as
            // claimed.
            if (At(x, y).kept)
                return false;
        }
    }
    return true;
}

} // namespace Quorvale::Bake
