/*
 * Checks the crafting tab from the list of recipes to the finished item: what is listed first,
 * when the button works, how much a tap or a hold makes, and what is taken from the backpack. A
 * typical test puts wood in slot 0, opens the tab, taps a recipe and the button, and reads the
 * slots again. A workbench is made by hand from 10 wood, so the wood that is left tells how many
 * were made.
 */
#include "engine/ui/Button.h"
#include "items/crafting/CraftManager.h"
#include "support/InventoryTest.h"
#include "ui/slots/MyToggle.h"

namespace Quorvale::Testing {
namespace {

using enum ItemId;
using Hands::Sees;
using Hands::Tap;

class CraftTab : public InventoryTest {
protected:
    static void OpenCrafting()
    {
        Open();
        Tap("CraftToggle");
    }

    static bool CanCraft()
    {
        return Engine::GameObject::Find("CraftButton")->RequireComponent<Engine::Ui::Button>().Interactable();
    }

    // Leafs through the pages for its cell, which may be scrolled out of a finger's reach.
    static bool Select(const Recipe& recipe)
    {
        for (const char* page : {"FurnitureToggle", "TollsToggle", "ArmorToggle", "PotionsToggle", "MiscToggle"}) {
            Tap(page);
            for (SelectedItemViewer* cell : Cells()) {
                // On this tab a cell's slot id is the id of its recipe. Cells without an item are
                // passed over, as their id says nothing about a recipe.
                if (cell->GetItem() && cell->SlotId() == recipe.id) {
                    cell->Toggle().SetIsOn(true);
                    cell->RaiseItemSelected(true);
                    return true;
                }
            }
        }
        return false;
    }

    // An item that is not listed gives the number of cells, and so counts as coming after every
    // listed one.
    static int PlaceInList(ItemId id)
    {
        const auto found = std::ranges::find_if(
            Cells(), [id](const auto* cell) { return cell->GetItem() && cell->GetItem()->GetItemId() == id; });
        return static_cast<int>(found - Cells().begin());
    }
};

TEST_F(CraftTab, ListsWhatCanBeMadeHereFirstAndNeedsTheStation)
{
    Give(0, Wood, 20);
    OpenCrafting();
    EXPECT_LT(PlaceInList(Campfire), PlaceInList(WoodenChair));
    // 20 wood are enough for two workbenches at 10 each.
    EXPECT_EQ(TextOf("CraftItem_Workbench/Toggle/Count"), "2");
    EXPECT_EQ(TextOf("CraftItem_Campfire/Toggle/Count"), "");
    Tap("CraftItem_WoodenChair");
    EXPECT_FALSE(CanCraft());
    // A tap on the disabled button must not take any wood.
    Tap("CraftButton");
    EXPECT_EQ(In(0), Stack(Wood, 20));

    // The tab is closed and opened again around the building, so the list is made anew with the
    // workbench standing three cells from the player.
    Close();
    ASSERT_TRUE(Build(3, 0, Workbench));
    OpenCrafting();
    EXPECT_LT(PlaceInList(WoodenChair), PlaceInList(Campfire));
    Tap("CraftItem_WoodenChair");
    Tap("CraftButton");
    // The chair takes 4 of the 20 wood.
    EXPECT_EQ(In(0), Stack(Wood, 16));
    EXPECT_EQ(In(1), Stack(WoodenChair, 1));
}

// A deliberate tap, or one that a busy phone delivers late, lasts up to half a second. A page busy for longer than
// that hands the press over after its time, and its lift only in the frame after.
TEST_F(CraftTab, ATapMakesOneThingAtAnyFrameRate)
{
    // A delay of 0.6 s outlasts the longest of these taps, so the press is handed over when the
    // finger is already up by its own time.
    for (const double late : {0.0, 0.6}) {
        for (const double seconds : {0.1, 0.3, 0.45}) {
            for (const double framesPerSecond : {5.0, 20.0, 60.0}) {
                EmptyPack();
                // Enough for three workbenches, so a tap that counted twice would show as 10 wood
                // and two benches.
                Give(0, Wood, 30);
                OpenCrafting();
                Tap("CraftItem_Workbench");
                Hands::TapAtRate(Hands::PlaceOf("CraftButton"), seconds, framesPerSecond, late);
                // Leaves time for a repeat to show itself, should the press still be taken as
                // held.
                RunSeconds(1);
                const auto tap = fmt::format("{} s at {} handed over {} s late", seconds, framesPerSecond, late);
                EXPECT_EQ(In(0), Stack(Wood, 20)) << tap;
                EXPECT_EQ(In(1), Stack(Workbench, 1)) << tap;
                Close();
            }
        }
    }
}

// From the long press on, once a quarter of a second, and the lift's click makes one more.
TEST_F(CraftTab, AHoldRepeatsFromTheLongPressOn)
{
    for (const double framesPerSecond : {20.0, 60.0}) {
        EmptyPack();
        // Enough for ten, so the wood does not limit the count.
        Give(0, Wood, 100);
        OpenCrafting();
        Tap("CraftItem_Workbench");
        Hands::TapAtRate(Hands::PlaceOf("CraftButton"), 1.5, framesPerSecond);
        RunSeconds(1);
        // Repeats at 0.5, 0.75, 1 and 1.25 s make four, and the click at the lift makes the fifth.
        EXPECT_EQ(In(1), Stack(Workbench, 5)) << framesPerSecond;
        Close();
    }
}

TEST_F(CraftTab, EveryRecipeIsMadeAtItsStationFromExactlyItsComponents)
{
    using Station = CraftingStation;
    int crafted = 0;
    // Air stands for no station at all.
    for (const auto& [station, tile] : {std::pair{Station::ByHand, Air},
                                        {Station::Workbench, Workbench},
                                        {Station::Furnace, Furnace},
                                        {Station::Anvil, IronAnvil},
                                        {Station::Sawmill, Sawmill},
                                        {Station::Loom, Loom},
                                        {Station::PlacedBottle, Bottle}}) {
        // Clears away the last round's station, so each recipe is tried beside its own station
        // alone.
        Put({2, 0}, {5, 3}, Air);
        // The bottle stands on a workbench, so that is built first and the bottle goes into row 1.
        ASSERT_TRUE(tile != Bottle || Build(3, 0, Workbench));
        ASSERT_TRUE(tile == Air || Build(3, tile == Bottle ? 1 : 0, tile)) << EnumName(tile);
        OpenCrafting();
        for (const Recipe& recipe : GetMain().GetCraftManager().GetRecipes(station)) {
            const RecipeItem& result = recipe.resultItem;
            // The backpack holds the components and nothing else, so anything left over after the
            // craft shows up in the count of empty slots below.
            EmptyPack();
            for (const RecipeItem& component : recipe.inputItems)
                Give(IBackpack::AnySlot, component.itemId, component.count);
            ASSERT_TRUE(Select(recipe)) << EnumName(result.itemId) << " is on no page";
            Tap("CraftButton");
            EXPECT_EQ(In(0), Stack(result.itemId, result.count)) << EnumName(result.itemId);
            EXPECT_EQ(std::ranges::count(Pack().Items(), ItemPtr()), Pack().Size() - 1) << EnumName(result.itemId);
            ++crafted;
        }
        Close();
    }
    // Guards against a station whose list comes back short or empty, which the loop would pass
    // without a check. It has to follow when recipes are added or removed.
    EXPECT_EQ(crafted, 175);
}

TEST_F(CraftTab, RepeatsWhileHeldAndThrowsOutWhatDoesNotFit)
{
    // Three workbenches use 30 wood and leave 5 in slot 0. With mud in the other slots there is
    // never a free one for a workbench.
    Give(0, Wood, 35);
    FillUp();
    OpenCrafting();
    Tap("CraftItem_Workbench");
    // The finger stays down until the end of the test, so it is the lack of wood that stops the
    // repeats.
    Engine::Input::Feed::FingerDown(0, Hands::PlaceOf("CraftButton"));
    ASSERT_TRUE(RunUntil([] { return In(0).second == 5; }, 2));
    EXPECT_TRUE(Sees("CraftResult"));
    EXPECT_FALSE(CanCraft());
    RunSeconds(1.5f);
    EXPECT_FALSE(Sees("CraftResult"));
    EXPECT_EQ(In(0), Stack(Wood, 5));
    EXPECT_EQ(OnTheGround(Workbench), 3);
}

TEST_F(CraftTab, SelectsByTapsOnRecipesAlone)
{
    Give(0, Wood, 10);
    OpenCrafting();
    // A drag that begins on a recipe must not select it, even when it moves only 20 to the side.
    Hands::Drag(CellPlace(0), CellPlace(0) + Vector2(20, 0));
    EXPECT_FALSE(Sees("CraftingIngredientsWindow"));
    DragCell(0, 2);
    Tap("CraftItem_Workbench");
    EXPECT_TRUE(Sees("CraftingIngredientsWindow") && CanCraft());
    // The workbench is made by hand, so no station is named.
    EXPECT_FALSE(Sees("Station"));

    Tap("CloseRecipeButton");
    EXPECT_FALSE(Sees("CraftingIngredientsWindow") || CanCraft());

    Tap("PotionsToggle");
    TapCell(0);
    EXPECT_TRUE(Sees("Station"));
    TapCell(20);
    EXPECT_FALSE(Sees("CraftingIngredientsWindow"));
}

} // namespace
} // namespace Quorvale::Testing
