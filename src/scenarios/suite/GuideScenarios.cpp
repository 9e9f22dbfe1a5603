/*
 * Meets the Guide in a world created with one, and tries his shop, his tips and his return after
 * re-entry. The shop and tip scenes go through VisitGuide, which clicks on him and waits for his
 * window. That click stays pressed until OnRelease, so those scenes let go before they finish.
 */
#include "engine/ui/Text.h"
#include "scenarios/suite/PlaySteps.h"
#include "world/records/PlayerData.h"

namespace Quorvale::Tests {
namespace {

constexpr char BuyButton[] = "InventoryWindow/ShopWindow/ADS container/BuyButton";

Routine CreateWorldWithGuide()
{
    return CreateWorld(false, true, true);
}

// The dereference relies on Check ending the scene when no Guide is near.
ILivingCreature& Guide()
{
    ILivingCreature* guide = FindNearby(EntityBehavior::NPC, EntityId::Guide);
    Check(guide, "guide = null");
    return *guide;
}

bool ExactlyOneGuideIsNear()
{
    // Equality with 1 catches both a missing Guide and a second one.
    return std::ranges::count(Nearby({EntityBehavior::NPC}), EntityId::Guide, &IEntity::GetEntityId) == 1;
}

Routine VisitGuide()
{
    const Vector2 position = Guide().GetLivingCreatureData().position;
    co_await SelectSlot(SwordSlot);
    Controller().OnClicked(position);
    co_await CheckWindow("GuideWindow");
}

std::string ReadTip()
{
    const std::string tip = GetComponentAt<Engine::Ui::Text>("GuideWindow/BG/Image/Text").GetText();
    Log::Info("text: {}", tip);
    return tip;
}

SCENARIO(GuideTest_GuideAfterReenter)
{
    co_await CreateWorldWithGuide();
    Check(ExactlyOneGuideIsNear(), "entities.Count != 1");
    co_await ReenterWorld();
    Check(ExactlyOneGuideIsNear(), "entities.Count != 1 after reenter");
    co_await Finish();
}

SCENARIO(GuideTest_Shop)
{
    co_await CreateWorldWithGuide();
    Give(ItemId::GoldenCoin, 100);
    co_await VisitGuide();
    Click("GuideWindow/BG/ShopButton");
    co_await CheckWindow("InventoryWindow");
    SelectItemInInventory("ShopItem_Torch");
    Click(BuyButton);
    // One torch costs the whole purse, 100 - 100 = 0, which is also why the buy button must be
    // gone afterwards.
    Check(Count(ItemId::GoldenCoin) == 0, "Coins");
    Check(Count(ItemId::Torch) == 1, "No emeraldo");
    SceneObjectIsActive(BuyButton, false);
    CloseInventory();
    co_await Sleep(1);
    Controller().OnRelease();
    co_await Finish();
}

SCENARIO(GuideTest_SpawnOnWorldCreation)
{
    co_await CreateWorldWithGuide();
    Check(FindNearby(EntityBehavior::NPC, EntityId::Guide), "guide = null");
    co_await Finish();
}

SCENARIO(GuideTest_Tips)
{
    constexpr int MostPresses = 3; // tips are drawn at random, and may repeat
    co_await CreateWorldWithGuide();
    co_await VisitGuide();
    const std::string first = ReadTip();
    bool changed = false;
    for (int press = 0; press < MostPresses && !changed; ++press) {
        Click("GuideWindow/BG/HelpButton");
        co_await Sleep(1);
        // Compared with the first tip, not the previous one, and the loop stops at the first
        // difference.
        changed = ReadTip() != first;
    }
    Check(changed, "Wrong tip");
    Click("GuideWindow/BG/CloseButton");
    Controller().OnRelease();
    co_await Finish();
}

} // namespace
} // namespace Quorvale::Tests
