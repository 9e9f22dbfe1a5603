#pragma once

#include "bake/worlds/Dice.h"
#include "bake/worlds/Land.h"

// Putting things into the land by the game's rules. (x, y) is an object's lower left cell. Each
// function answers false, and changes nothing, where the object has no room or no hold.
// What holds an object becomes kept, so that no later pass takes it away.
namespace Quorvale::Bake {

// On level, solid ground. Chests, doors and campfires get their records.
bool Stand(Land& land, int x, int y, ItemId id);
// From the ceiling; topY is the object's highest row.
bool Hang(Land& land, int x, int topY, ItemId id);
// Needs no hold: a platform, beam, rope, web, or a torch on a wall.
bool Put(Land& land, int x, int y, ItemId id, int decor = 0);
void PutRow(Land& land, Columns columns, int y, ItemId id);

// Tries the columns of a floor from a random one on.
bool StandSomewhere(Land& land, Dice& dice, Columns floor, int y, ItemId id);

// A closed door in a gap of three rows, with room left for it to swing either way.
bool HangDoor(Land& land, int x, int y);

enum class Tree { Oak, Mahogany, Fir, Palm };
// `height` counts the trunk's cells. Without dice it grows no branches.
bool PlantTree(Land& land, int x, int y, Tree tree, int height, Dice* branching);
bool PlantCactus(Land& land, Dice& dice, int x, int y);

// A bush of wall cells along the surface.
void GrowHedge(Land& land, Dice& dice, Columns columns, ItemId wall);

ItemId Pick(Dice& dice, Family family);

} // namespace Quorvale::Bake
