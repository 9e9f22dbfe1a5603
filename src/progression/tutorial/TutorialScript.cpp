/*
 * Lays down the whole course of the tutorial as a flat list of steps, built in one go before the
 * first of them starts. Each Teach function queues one lesson through Script, which passes the
 * steps on to the controller, so the order of the calls is the order of play. Lessons lean on the
 * ones before them: what is in hand, which window is open and what has been built carry over, so
 * moving a line can strand a later step.
 */
#include "progression/tutorial/TutorialScript.h"

#include "progression/tutorial/InterfaceSteps.h"
#include "progression/tutorial/TutorialController.h"
#include "progression/tutorial/WorldSteps.h"
#include "ui/inventory/BackpackWindow.h"
#include "ui/inventory/CraftWindow.h"
#include "ui/inventory/EquipmentWindow.h"

namespace Quorvale {

namespace {

using Target = TutorialUITarget;

constexpr Rect OnThePlanks{2134, 955, 8, 6};
// Shares its columns with OnThePlanks and ends where that begins, 951 + 4 = 955, so the way from
// one to the other is straight up or down.
constexpr Rect UnderThePlanks{2134, 951, 8, 4};
constexpr Vector2i Meadow{2155, 974};
constexpr Vector2i Trunk{2148, 955}; // low, so that the whole tree falls and the arrow keeps clear of the note
constexpr Vector2i Rock{2146, 951};
constexpr Vector2i CopperVein{2182, 953};

class Script final {
public:
    explicit Script(TutorialController& controller) : _controller(controller) {}

    // Arguments are taken by value and moved into the step. A bare braced list cannot be deduced
    // here, so callers name the type, as in StepItem{itemId, count}.
    template <class Step, class... Args>
    void Add(Args... args)
    {
        _controller.AddStep(std::make_unique<Step>(_controller, std::move(args)...));
    }

    // Queues a step like any other: the items come when the player reaches it, not while the
    // script is being built.
    void Give(ItemId itemId, int count) { Add<AddToBackpackStep>(StepItem{itemId, count}); }
    void Place(UIText text, ItemId itemId, Vector2i size) { Add<BuildStep>(text, std::vector{StepItem{itemId}}, size); }

    template <class Window>
    void Await(Target button, UIText text, bool isOpen = true)
    {
        Add<OpenWindowStep>(button, text, std::type_index(typeid(Window)), isOpen);
    }

    // The inventory button leads to the backpack, so reaching the recipes takes two steps, and
    // each has its own id.
    void OpenCrafting()
    {
        Await<BackpackWindow>(Target::InventoryButton, UIText::Tutorial13);
        Await<CraftWindow>(Target::CraftTab, UIText::Tutorial14);
    }

    // Whichever tab is open, the inventory closes by way of the backpack's.
    void CloseInventory() { Await<BackpackWindow>(Target::CloseInventoryButton, UIText::Tutorial15, false); }

private:
    TutorialController& _controller;
};

void TeachMoving(Script& script)
{
    script.Add<MoveStep>(UIText::Tutorial1);
    script.Add<JumpStep>(UIText::Tutorial2);
    script.Add<ComeToPositionStep>(UIText::Tutorial36, OnThePlanks, HandAnimationType::SwipeRight);
    script.Add<ComeToPositionStep>(UIText::Tutorial3, UnderThePlanks, HandAnimationType::SwipeBottom);
    script.Add<ComeToPositionStep>(UIText::Tutorial4, OnThePlanks, HandAnimationType::SwipeTop);
}

void TeachTools(Script& script)
{
    script.Give(ItemId::CopperPickaxe, 1);
    script.Add<TapOnScreenStep>(UIText::Tutorial5);
    script.Add<UseActionJoystick>(UIText::Tutorial6);
    script.Give(ItemId::WoodenSword, 1);
    script.Add<TakeInHandStep>(UIText::Tutorial7, ItemId::WoodenSword);
    script.Add<KillEnemyStep>(UIText::Tutorial8, EntityId::SlimeForest);
    script.Add<DropStep>(UIText::Tutorial9, StepItem{ItemId::Fat}, Meadow);
    script.Add<TakeInHandStep>(UIText::Tutorial10, ItemId::CopperPickaxe);
    script.Add<DigStep>(UIText::Tutorial11, StepItem{ItemId::Wood}, Trunk);
    script.Add<DigStep>(UIText::Tutorial12, StepItem{ItemId::Stone}, Rock);
}

void TeachBuilding(Script& script)
{
    script.OpenCrafting();
    // Queued right before the recipe, so that the craft does not depend on what is left of the
    // wood dug earlier.
    script.Give(ItemId::Wood, 10);
    script.Add<CraftStep>(UIText::Tutorial16, ItemId::WoodenPlatform, 2);
    script.CloseInventory();
    script.Add<TakeInHandStep>(UIText::Tutorial17, ItemId::WoodenPlatform);
    // One step for each of the two platforms just crafted; the counts have to agree.
    script.Place(UIText::Tutorial18, ItemId::WoodenPlatform, {1, 1});
    script.Place(UIText::Tutorial18, ItemId::WoodenPlatform, {1, 1});

    script.OpenCrafting();
    script.Give(ItemId::Wood, 10);
    script.Add<CraftStep>(UIText::Tutorial19, ItemId::Workbench, 1);
    script.CloseInventory();
    script.Add<TakeInHandStep>(UIText::Tutorial20, ItemId::Workbench);
    script.Place(UIText::Tutorial21, ItemId::Workbench, {2, 1});
}

void TeachWorkbench(Script& script)
{
    script.Add<ComeToCraftingStationStep>(UIText::Tutorial22, CraftingStation::Workbench);
    script.OpenCrafting();
    script.Give(ItemId::Wood, 10);
    script.Give(ItemId::Fat, 10);
    script.Give(ItemId::Stone, 100);
    script.Give(ItemId::Wood, 10);
    script.Add<CraftStep>(UIText::Tutorial23, ItemId::Torch, 3);
    script.Add<CraftStep>(UIText::Tutorial24, ItemId::Furnace, 1);

    script.Give(ItemId::Wood, 50);
    script.Add<SelectCraftTabStep>(Target::EquipmentCategoryTab, UIText::Tutorial25, ItemCategory::Equipment);
    script.Add<CraftStep>(UIText::Tutorial26, ItemId::WoodenChestplate, 1);
    // The inventory has stayed open since OpenCrafting, so a tab, not the inventory button, leads
    // back to the backpack, where the chestplate is chosen.
    script.Await<BackpackWindow>(Target::InventoryTab, UIText::Tutorial27);
    script.Add<EquipArmorStep>(UIText::Tutorial28, ItemId::WoodenChestplate);
    script.Await<EquipmentWindow>(Target::EquipmentTab, UIText::Tutorial29);
    script.CloseInventory();
}

void TeachSmelting(Script& script)
{
    // The workbench was the last thing the script had the player take in hand, so the pickaxe must
    // be selected again before digging.
    script.Add<TakeInHandStep>(UIText::Tutorial10, ItemId::CopperPickaxe);
    script.Add<DigStep>(UIText::Tutorial30, StepItem{ItemId::CopperOre}, CopperVein);
    script.Give(ItemId::Furnace, 1);
    script.Add<TakeInHandStep>(UIText::Tutorial31, ItemId::Furnace);
    script.Place(UIText::Tutorial32, ItemId::Furnace, {3, 2});
    // The furnace has to be placed by the step above before the player can be sent to it, and the
    // bars are crafted only after that.
    script.Add<ComeToCraftingStationStep>(UIText::Tutorial33, CraftingStation::Furnace);
    script.OpenCrafting();
    script.Give(ItemId::CopperOre, 10);
    script.Add<CraftStep>(UIText::Tutorial34, ItemId::CopperBar, 2);
    script.CloseInventory();
}

} // namespace

// Analytics know a step by its place in this order.
void AddTutorialSteps(TutorialController& controller)
{
    // Holds nothing but a reference to the controller, which owns the steps, so it may end with
    // this function.
    Script script(controller);
    script.Add<TapOnDescriptionStep>(UIText::Tutorial0);
    // The opening tap has id 0 and the five steps of this lesson ids 1 to 5, so TeachTools begins
    // at 6. A step inserted here would shift every id after it.
    TeachMoving(script);
    TeachTools(script);
    TeachBuilding(script);
    TeachWorkbench(script);
    TeachSmelting(script);
    // Once this tap is reported no step is left, and the controller completes the tutorial.
    script.Add<TapOnDescriptionStep>(UIText::Tutorial35);
}

} // namespace Quorvale
