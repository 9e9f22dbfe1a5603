/*
 * Looks up recipes and turns backpack contents into crafted items. Checking and taking both rely
 * on Matches, so what counts as available is also what gets used up. The lookups depend on the
 * layout of the recipe list: the index serves as the id, and the recipes must be sorted by
 * station.
 */
#include "items/crafting/CraftManager.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "core/RandomManager.h"
#include "engine/base/Log.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "player/IPlayer.h"

#include <algorithm>
#include <limits>

namespace Quorvale {

namespace {

constexpr float AlchemyKeepChance = 0.33f;

// With useSameComponents set, one wood resource may stand in for another; everything else needs
// the exact id.
bool Matches(const ItemPtr& stack, const RecipeItem& component)
{
    if (!stack)
        return false;
    return stack->GetItemId() == component.itemId ||
           (component.useSameComponents && EnumHelper::IsWoodResource(component.itemId) &&
            EnumHelper::IsWoodResource(stack->GetItemId()));
}

std::int64_t Held(IPlayer& player, const RecipeItem& component)
{
    std::int64_t total = 0;
    for (const ItemPtr& stack : player.GetBackpack()->Items()) {
        if (Matches(stack, component))
            total += stack->StackCount();
    }
    return total;
}

void Take(IBackpack& backpack, const RecipeItem& component)
{
    int needed = component.count;
    for (const ItemPtr& stack : backpack.Items()) {
        if (needed == 0 || !Matches(stack, component))
            continue;
        // Needing 10 from stacks of 6 and 8 takes 6, then 4. The loop variable refers to the slot
        // itself, which RemoveItem may empty, so the amount is worked out first.
        const int taken = std::min(needed, stack->StackCount());
        backpack.RemoveItem(stack, taken, true);
        needed -= taken;
    }
}

void TakeComponents(IBackpack& backpack, const Recipe& recipe)
{
    const float chanceToKeep = recipe.craftingStation == CraftingStation::AlchemyTable ? AlchemyKeepChance : 0;
    for (const RecipeItem& component : recipe.inputItems) {
        // Drawn once per component, so its whole count is either kept or taken.
        if (RandomManager::NextFloat() < chanceToKeep)
            Log::Info("Saved item {}, Count {}", component.itemId, component.count);
        else
            Take(backpack, component);
    }
}

} // namespace

CraftManager::CraftManager() : _recipes(MakeRecipeBook()) {}

std::span<const Recipe> CraftManager::GetRecipes(CraftingStation craftingStation) const
{
    if (craftingStation == CraftingStation::All)
        return _recipes;
    // This binary search is what needs the sorted list; out of order, it could miss recipes.
    return std::ranges::equal_range(_recipes, craftingStation, {}, &Recipe::craftingStation);
}

const Recipe* CraftManager::GetRecipe(int id) const
{
    return id >= 0 && id < std::ssize(_recipes) ? &_recipes[id] : nullptr;
}

ConstItemPtr CraftManager::GetCookedItem(const Item& input) const
{
    // The first furnace recipe that lists the input among its components decides.
    for (const Recipe& recipe : GetRecipes(CraftingStation::Furnace)) {
        if (std::ranges::count(recipe.inputItems, input.GetItemId(), &RecipeItem::itemId) > 0)
            return ItemSet::GetItem(recipe.resultItem.itemId);
    }
    return nullptr;
}

bool CraftManager::AllResourcesAvailable(IPlayer& player, std::span<const RecipeItem> craftComponents)
{
    return CheckOutputCount(player, craftComponents) > 0;
}

bool CraftManager::AnyComponentAvailable(IPlayer& player, std::span<const RecipeItem> craftComponents)
{
    return std::ranges::any_of(craftComponents,
                               [&](const RecipeItem& component) { return Held(player, component) > 0; });
}

int CraftManager::CheckOutputCount(IPlayer& player, std::span<const RecipeItem> craftComponents)
{
    // The scarcest component decides: 25 held at 10 each and 3 held at 1 each give 2. An empty
    // list gives the largest int. A component's count is a divisor, so it must not be zero.
    std::int64_t times = std::numeric_limits<int>::max();
    for (const RecipeItem& component : craftComponents)
        times = std::min(times, Held(player, component) / component.count);
    return static_cast<int>(times);
}

bool CraftManager::Craft(IPlayer& player, const Recipe& recipe, IMainInstance& mainInstance)
{
    // Made first, so that a result the catalogue cannot supply fails before any component is
    // taken.
    const ItemPtr result = ItemSet::GetItemClone(recipe.resultItem.itemId, recipe.resultItem.count);
    const bool success = result && AllResourcesAvailable(player, recipe.inputItems);
    if (success) {
        IBackpack& backpack = *player.GetBackpack();
        TakeComponents(backpack, recipe);
        // Room is measured after the components are gone, since they may have freed a slot. A
        // result that fits only in part is thrown whole.
        if (Helper::CanSwapCount(*result, backpack) < result->StackCount())
            Helper::ThrowItem(player, *result, mainInstance, 0);
        else
            backpack.AddItem(result, result->StackCount(), OriginOfItem::Craft);
    }
    // Raised for failed attempts too, with success false.
    OnCraft.Raise(recipe, success);
    return success;
}

} // namespace Quorvale
