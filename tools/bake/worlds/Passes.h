/*
 * Declares the passes that turn an empty Land into a world. They share one signature: a pass
 * changes the land in place and draws its random numbers from the dice it is given. Many build on
 * what others left in the land, such as surface heights, zones and kept cells, so a pass can't be
 * moved without checking what it reads.
 */
#pragma once

#include "bake/worlds/Dice.h"
#include "bake/worlds/Land.h"

// The steps that make a world. WorldBuilder.cpp gives their order.
namespace Quorvale::Bake {

// Relief.cpp
void ShapeRelief(Land& land, Dice& dice);
// Lowers surface heights only, so it has to run before LayStrata fills the ground up to them.
void SinkLakes(Land& land, Dice& dice);

// Strata.cpp
void MarkZones(Land& land, Dice& dice);
// Needs both the surface and the zones.
void LayStrata(Land& land, Dice& dice);
void HangWalls(Land& land, Dice& dice);
// Overwrites the strata at the bottom and keeps the cells, which shuts SeedOres out of them.
void LayBedrock(Land& land, Dice& dice);
void SeedOres(Land& land, Dice& dice);

// Homestead.cpp
void LevelHomestead(Land& land, Dice& dice);
void SettleHomestead(Land& land, Dice& dice);

// Caves.cpp
void CarveCaves(Land& land, Dice& dice);
void DigDescents(Land& land, Dice& dice);
void CarveHalls(Land& land, Dice& dice);
void CarveGeodes(Land& land, Dice& dice);
void WearCaves(Land& land, Dice& dice);
void FinishCaveMouths(Land& land, Dice& dice);

// Underworld.cpp
void OpenUnderworld(Land& land, Dice& dice);
void RaiseRuins(Land& land, Dice& dice);
void LowerRopes(Land& land, Dice& dice);

// Dungeon.cpp
void BuildDungeon(Land& land, Dice& dice);

// Landmarks.cpp
void GrowGreatTrees(Land& land, Dice& dice);
void BuildPyramid(Land& land, Dice& dice);
void BuildLandmarks(Land& land, Dice& dice);

// Cabins.cpp
void BuildCabins(Land& land, Dice& dice);
void DigMines(Land& land, Dice& dice);

// Waters.cpp
void SealBasins(Land& land, Dice& dice);
void FillSeasAndLakes(Land& land, Dice& dice);
void FillPools(Land& land, Dice& dice);

// Growth.cpp
void GrowTurf(Land& land, Dice& dice);
void PlantTrees(Land& land, Dice& dice);
void GrowHedges(Land& land, Dice& dice);
void StockSeas(Land& land, Dice& dice);

// Dressing.cpp
void HideTreasure(Land& land, Dice& dice);
void SpinWebs(Land& land, Dice& dice);
void DressFloors(Land& land, Dice& dice);
void DressCeilings(Land& land, Dice& dice);
void RoundCorners(Land& land, Dice& dice);

} // namespace Quorvale::Bake
