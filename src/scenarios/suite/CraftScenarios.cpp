/*
 * Works the crafting page by its toggles, cells and buttons, and compares the backpack before and
 * after one craft. A station scene gives the station and its material, places the station and
 * walks onto it, picks the recipe, crafts and closes the window. The station has to be the first
 * gift, because StandAtStation builds whatever FirstGift holds. The last scenes craft nothing and
 * watch how the button and the ingredients window follow the selection.
 */
#include "engine/ui/Button.h"
#include "scenarios/suite/PlaySteps.h"

namespace Quorvale::Tests {
namespace {

// Ends in a slash, so that object names can be appended as they are.
const std::string CraftPage = "InventoryWindow/CraftWindow/ADS container/";
constexpr char Ingredients[] = "CraftingIngredientsWindow";

void ShowCategory(const std::string& toggle)
{
    ClickMyToggle(CraftPage + "CraftToggles/" + toggle);
}

bool CanPressCraft()
{
    return GetComponentAt<Button>(CraftPage + "CraftButton").Interactable();
}

// Places the first gift so many cells to the left, and walks onto it.
Routine StandAtStation(int distance)
{
    co_await SelectSlot(FirstGift);
    // Near is asked again for the walk and still names this cell, as the player has not moved yet.
    Check(Build(Near(-distance, 0), MoveDirection::Left), "Build failed");
    co_await WalkTo(Leftwards, Near(-distance, 0));
}

// Without a category, in the one that the window opens on.
Routine ChooseRecipe(ItemId result, std::string category = "")
{
    co_await OpenInventory();
    CraftToggle();
    if (!category.empty())
        ShowCategory(category);
    // Cells are found by name, so Bucket is looked up as CraftItem_Bucket. The category has to be
    // showing first, and the ingredients window must be up before anyone presses the craft button.
    SelectItemInInventory(fmt::format("CraftItem_{}", EnumName(result)));
    co_await CheckWindow(Ingredients);
}

// Counts are read straight after a single press, with no wait between. Items left out of the list
// are not looked at, so a scene names the station, the material and the result.
void CraftAndExpect(std::initializer_list<std::pair<ItemId, int>> backpack)
{
    CraftButton();
    for (const auto& [id, count] : backpack)
        Check(Count(id) == count, fmt::format("Wrong number of {}", EnumName(id)));
}

Routine CloseAndFinish()
{
    CloseInventory();
    co_await Finish(2);
}

SCENARIO(CraftTest_Anvil)
{
    co_await CreateWorld();
    Give(ItemId::IronAnvil);
    Give(ItemId::IronBar, 200);
    co_await StandAtStation(3);
    co_await ChooseRecipe(ItemId::Bucket, "TollsToggle");
    // One bucket takes three bars, 200 - 3 = 197. The anvil counts 0 because it stands in the
    // world, not in the backpack.
    CraftAndExpect({{ItemId::IronAnvil, 0}, {ItemId::IronBar, 197}, {ItemId::Bucket, 1}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_ByHand)
{
    co_await CreateWorld();
    Give(ItemId::Snow, 200);
    co_await ChooseRecipe(ItemId::Snowball, "MiscToggle");
    // No station is placed here; one Snow turns into ten Snowballs.
    CraftAndExpect({{ItemId::Snowball, 10}, {ItemId::Snow, 199}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_Furnace)
{
    co_await CreateWorld();
    Give(ItemId::Furnace);
    Give(ItemId::CopperOre, 200);
    co_await StandAtStation(2);
    co_await ChooseRecipe(ItemId::CopperBar);
    CraftAndExpect({{ItemId::Furnace, 0}, {ItemId::CopperOre, 197}, {ItemId::CopperBar, 1}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_Loom)
{
    co_await CreateWorld();
    Give(ItemId::Loom);
    Give(ItemId::Cobweb, 200);
    co_await StandAtStation(2);
    co_await ChooseRecipe(ItemId::Silk);
    CraftAndExpect({{ItemId::Loom, 0}, {ItemId::Cobweb, 193}, {ItemId::Silk, 1}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_PlacedBottle)
{
    co_await CreateWorld();
    Give(ItemId::WoodenPlatform);
    Give(ItemId::Bottle);
    Give(ItemId::Mushroom, 200);
    Give(ItemId::LesserHealingPotion, 200);
    co_await SelectSlot(FirstGift);
    // The platform goes first, because the bottle is set one cell higher and stands on it.
    // Together they take the place of a station.
    Check(Build(Near(-3, 0), MoveDirection::Left), "Build failed");
    co_await SelectSlot(SecondGift);
    Check(Build(Near(-3, 1), MoveDirection::Left), "Build failed");
    co_await WalkTo(Leftwards, Near(-3, 0));

    co_await ChooseRecipe(ItemId::HealingPotion, "PotionsToggle");
    // One mushroom and two lesser potions make one healing potion: 200 - 1 = 199 and 200 - 2 =
    // 198.
    CraftAndExpect({{ItemId::WoodenPlatform, 0},
                    {ItemId::Bottle, 0},
                    {ItemId::Mushroom, 199},
                    {ItemId::LesserHealingPotion, 198},
                    {ItemId::HealingPotion, 1}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_Sawmill)
{
    co_await CreateWorld();
    Give(ItemId::Sawmill);
    Give(ItemId::Wood, 200);
    co_await StandAtStation(1);
    co_await ChooseRecipe(ItemId::Loom);
    CraftAndExpect({{ItemId::Sawmill, 0}, {ItemId::Wood, 188}, {ItemId::Loom, 1}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_Workbench)
{
    co_await CreateWorld();
    Give(ItemId::Workbench);
    Give(ItemId::Wood, 200);
    co_await StandAtStation(3);
    co_await ChooseRecipe(ItemId::WoodenHelmet, "ArmorToggle");
    CraftAndExpect({{ItemId::Workbench, 0}, {ItemId::WoodenHelmet, 1}, {ItemId::Wood, 180}});
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_CraftButton)
{
    co_await CreateWorld();
    Give(ItemId::Wood, 10);
    co_await OpenInventory();
    CraftToggle();
    Check(!CanPressCraft(), "Oops");
    SelectItemInInventory("CraftItem_WoodenPlatform");
    Check(CanPressCraft(), "Oops");
    co_await CheckWindow(Ingredients);
    // The wood is still there, so the button can go dead only because changing the category drops
    // the chosen recipe.
    ShowCategory("PotionsToggle");
    Check(!CanPressCraft(), "Oops");
    co_await CloseAndFinish();
}

SCENARIO(CraftTest_RecipeWindow)
{
    co_await CreateWorld();
    // Nothing has been given, so the ingredients window must open even for a recipe the player
    // cannot afford.
    co_await ChooseRecipe(ItemId::Workbench);
    ShowCategory("PotionsToggle");
    co_await Sleep(1);
    SceneObjectIsActive(CraftPage + Ingredients, false);
    co_await CloseAndFinish();
}

// The cell has kept its name from the first page, and is empty on this one.
SCENARIO(DoneBugsTest_ClickOnEmptyCell)
{
    co_await CreateWorld();
    co_await OpenInventory();
    CraftToggle();
    co_await CheckWindow("CraftWindow");
    ShowCategory("PotionsToggle");
    SelectItemInInventory("CraftItem_Torch");
    SceneObjectIsActive(CraftPage + Ingredients, false);
    CloseInventory();
    co_await Finish();
}

SCENARIO(DoneBugsTest_CraftWindowDoesntDisapear)
{
    co_await CreateWorld();
    co_await ChooseRecipe(ItemId::Snowball, "MiscToggle");
    ShowCategory("FurnitureToggle");
    // Looked at without a wait, so the window has to close within the toggle's own click.
    Check(!IsActive(Ingredients), "Crating Window is Active");
    co_await CloseAndFinish();
}

} // namespace
} // namespace Quorvale::Tests
