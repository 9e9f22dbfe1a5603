#pragma once

#include "catalogue/ids/ItemId.h"

#include <cstdint>
#include <vector>

namespace Quorvale::Bake {

// The kind of place that a cell belongs to. Finer than the game's biomes.
enum class Zone : std::uint8_t { Forest, Cavern, Ocean, Desert, Snow, Jungle, Marble, Granite, Nest, Underworld };

// Neighbouring ids that are drawings of the same kind of thing.
struct Family {
    ItemId first = ItemId::Air;
    ItemId last = first;
};

// Things that stand on the ground, and their share of the free floor cells.
struct Scatter {
    Family family;
    float share;
};

// What a zone is made of and what is found in it.
struct Theme {
    ItemId soil;
    ItemId rock;
    ItemId seam; // in smaller patches
    ItemId soilWall;
    ItemId rockWall;
    ItemId chest;
    std::vector<ItemId> pots;
    Family stalactites;
    Family stalagmites;
    std::vector<Scatter> surface;
    std::vector<Scatter> caves;
    // What its cabins are built of.
    ItemId timber;
    ItemId timberWall;
};

const Theme& ThemeOf(Zone zone);

} // namespace Quorvale::Bake
