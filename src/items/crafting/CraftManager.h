#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Event.h"
#include "items/crafting/Recipe.h"

#include <span>

namespace Quorvale {

class IMainInstance;
class IPlayer;

// The recipes never change, so references to them last as long as the manager.
class CraftManager final {
public:
    CraftManager();

    // In id order; CraftingStation::All gives every recipe.
    std::span<const Recipe> GetRecipes(CraftingStation craftingStation) const;
    const Recipe* GetRecipe(int id) const;
    // What the first furnace recipe that takes the input makes, or null.
    ConstItemPtr GetCookedItem(const Item& input) const;

    static bool AllResourcesAvailable(IPlayer& player, std::span<const RecipeItem> craftComponents);
    static bool AnyComponentAvailable(IPlayer& player, std::span<const RecipeItem> craftComponents);
    // How many times the backpack's contents can pay for the components.
    static int CheckOutputCount(IPlayer& player, std::span<const RecipeItem> craftComponents);

    // Does not look for the station. A result that does not fit is thrown to the ground.
    bool Craft(IPlayer& player, const Recipe& recipe, IMainInstance& mainInstance);

    // After every Craft, with whether it succeeded.
    Engine::Event<const Recipe&, bool> OnCraft;

private:
    std::vector<Recipe> _recipes;
};

} // namespace Quorvale
