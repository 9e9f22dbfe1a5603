#pragma once

#include "catalogue/ids/CraftingStation.h"
#include "catalogue/ids/ItemId.h"

#include <vector>

namespace Quorvale {

struct RecipeItem {
    ItemId itemId = ItemId::Air;
    int count = 1;
    bool useSameComponents = false; // any kind of wood will do
};

struct Recipe {
    int id = 0; // its position in the book
    CraftingStation craftingStation = CraftingStation::None;
    std::vector<RecipeItem> inputItems;
    RecipeItem resultItem;
};

// Every recipe of the game, station by station.
std::vector<Recipe> MakeRecipeBook();

} // namespace Quorvale
