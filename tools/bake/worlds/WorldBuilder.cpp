#include "bake/worlds/WorldBuilder.h"

#include "bake/worlds/Passes.h"

namespace Quorvale::Bake {
namespace {

struct Pass {
    std::string_view name; // also seeds the pass's dice
    void (*run)(Land&, Dice&);
};

constexpr Pass Passes[] = {
    // The ground.
    {"relief", ShapeRelief},
    {"homestead ground", LevelHomestead},
    {"lakes", SinkLakes},
    {"zones", MarkZones},
    {"strata", LayStrata},
    {"walls", HangWalls},
    {"bedrock", LayBedrock},
    {"basins", SealBasins},
    // What must have its place, claimed before anything is dug.
    {"homestead", SettleHomestead},
    {"dungeon", BuildDungeon},
    {"pyramid", BuildPyramid},
    {"great trees", GrowGreatTrees},
    {"landmarks", BuildLandmarks},
    // The hollows.
    {"underworld", OpenUnderworld},
    {"caves", CarveCaves},
    {"halls", CarveHalls},
    {"descents", DigDescents},
    {"wear", WearCaves},
    {"cave mouths", FinishCaveMouths},
    {"ores", SeedOres},
    {"geodes", CarveGeodes},
    {"ruins", RaiseRuins},
    {"cabins", BuildCabins},
    {"mines", DigMines},
    // Nothing is dug from here on, so liquids stay where they are put.
    {"seas and lakes", FillSeasAndLakes},
    {"pools", FillPools},
    {"ropes", LowerRopes},
    {"turf", GrowTurf},
    {"trees", PlantTrees},
    {"hedges", GrowHedges},
    {"sea life", StockSeas},
    {"treasure", HideTreasure},
    {"floors", DressFloors},
    {"webs", SpinWebs},
    {"ceilings", DressCeilings},
    {"corners", RoundCorners},
};

} // namespace

Land BuildWorld(const WorldPlan& plan)
{
    Land land(plan);
    for (const Pass& pass : Passes) {
        Dice dice(plan.seed, pass.name);
        pass.run(land, dice);
    }
    return land;
}

} // namespace Quorvale::Bake
