#pragma once

#include "bake/worlds/Objects.h"

#include <span>

// What all buildings share. A room is given by its open inside.
namespace Quorvale::Bake {

// Bricks round the room and a wall behind it.
void BuildRoom(Land& land, Area room, ItemId brick, ItemId wall);
// Opens the side wall at floor level and hangs a door there if one fits.
void CutDoorway(Land& land, int x, int floorY, ItemId wall, bool withDoor = true);
// Platforms, an easy jump apart, from `top` down to the floor whose lowest open row is floorY.
void BuildLadder(Land& land, Columns columns, int floorY, int top);
// Stands as many of the things as find room.
void Furnish(Land& land, Dice& dice, Area room, std::span<const ItemId> things);
// One of several sets of household furniture, with bottles on the tables.
void FurnishAsHome(Land& land, Dice& dice, Area room);
void WebCorners(Land& land, Dice& dice, Area room);
// Closes a finished building to all later passes.
void Claim(Land& land, Area area);

} // namespace Quorvale::Bake
