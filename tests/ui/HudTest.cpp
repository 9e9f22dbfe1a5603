/*
 * Checks the in-game interface against a running game: windows and the pause, alerts, the hotbar,
 * effects, hearts, rewards, death and floating labels. Tests act as a player through Hands, or
 * call the interface, the backpack and the managers directly. They then run frames or seconds
 * where an outcome needs time, and read it from objects found by path. Hud tests begin inside a
 * world, while NewWorld enters one itself.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "creatures/effects/Consumable.h"
#include "creatures/effects/IEffectManager.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "entities/LivingCreature.h"
#include "items/IBackpack.h"
#include "player/PlayerStatsController.h"
#include "services/AdvertisingController.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "support/MemorySink.h"
#include "ui/GameUI.h"
#include "ui/IFloatingTextManager.h"
#include "ui/IInput.h"
#include "ui/floating/FloatingCombatText.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/Layouts.h"
#include "ui/framework/MyButton.h"
#include "ui/hud/EffectWindow.h"
#include "ui/hud/HeartsController.h"
#include "ui/hud/HotbarViewer.h"
#include "ui/hud/PlayerHud.h"
#include "ui/localization/LocalizationController.h"
#include "ui/slots/MyToggle.h"
#include "ui/slots/SelectedItemViewer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <thread>

namespace Quorvale {
namespace {

using namespace Testing::Hands;
using Engine::GameObject;
using Engine::Key;
using testing::ElementsAre;
namespace Feed = Engine::Input::Feed;

class Hud : public Testing::GameTest {
protected:
    static HotbarViewer& Hotbar() { return GetPlayer().GetPlayerHud()->GetHotbarViewer(); }
    // The element has to be there, since Find answers null when it is not.
    static const std::string& TextAt(std::string_view path)
    {
        return GameObject::Find(path)->RequireComponent<Ui::Text>().GetText();
    }

    static void Give(ItemId id, int count, int slot)
    {
        GetPlayer().GetBackpack()->AddItem(ItemSet::GetItemClone(id), count, OriginOfItem{}, slot);
    }
};

class NewWorld : public Testing::MenuTest {};

// A torch picked up in the meantime takes the first cell, and the tools the next free ones.
TEST_F(NewWorld, TheStartingToolsArriveAfterASecondAndTheHotbarShowsThemAtOnce)
{
    ArriveInWorld();
    IBackpack& backpack = *GetPlayer().GetBackpack();
    // Makes sure that the torch goes in before the tools, as the slots expected below depend on
    // that order.
    ASSERT_EQ(backpack.GetItemCount(ItemId::CopperPickaxe), 0) << "before the second is up";
    backpack.AddItem(ItemSet::GetItemClone(ItemId::Torch), 1, OriginOfItem::Drop);

    // Stops at the first moment the pickaxe is there, so the hotbar gets no further frames to
    // catch up before it is checked.
    ASSERT_TRUE(RunUntil([&] { return backpack.GetItemCount(ItemId::CopperPickaxe) > 0; }, 1.5f));
    const HotbarViewer& hotbar = GetPlayer().GetPlayerHud()->GetHotbarViewer();
    for (const auto& [id, slot] : {std::pair{ItemId::CopperPickaxe, 1}, {ItemId::WoodenSword, 2}}) {
        const SelectedItemViewer* shown = hotbar.GetSlot(id);
        ASSERT_NE(shown, nullptr) << EnumName(id);
        EXPECT_EQ(shown->SlotId(), slot);
        EXPECT_EQ(backpack.Items()[static_cast<std::size_t>(slot)]->GetItemId(), id);
        EXPECT_TRUE(
            GameObject::Find(fmt::format("HotbarItem_{}/Toggle/Icon", slot))->RequireComponent<Ui::Image>().Enabled());
    }
}

TEST_F(Hud, AnOpenWindowPausesTheGameAndHidesTheHud)
{
    // Declared before the connection, so it outlives the subscription that writes to it.
    std::vector<std::string> events;
    const auto connection = GameUI::Instance()->WindowOpened.Subscribe([&](BaseWindow& window, bool opened) {
        events.push_back(window.GetGameObject().Name() + (opened ? "+" : "-"));
    });

    Tap("OptionsButton");
    Tap("SettingsButton");
    EXPECT_FALSE(Sees("CreditsButton"));
    // Leaves the settings for the menu, not for the game, so the pause goes on.
    Press(Key::Escape);
    EXPECT_TRUE(GetMain().GetFrameEvents().Paused());
    EXPECT_FALSE(GetPlayer().Input()->Enabled());
    EXPECT_FALSE(Sees("HotbarViewer"));

    Tap("ResumeButton");
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
    EXPECT_TRUE(GetPlayer().Input()->Enabled());
    // One window closes before the next opens: the menu gives way to the settings, comes back
    // after Escape and closes on Resume.
    EXPECT_THAT(events, ElementsAre("MenuWindow+", "MenuWindow-", "SettingsWindow+", "SettingsWindow-", "MenuWindow+",
                                    "MenuWindow-"));
}

TEST_F(Hud, TwoWindowsOpenedAtOnceCloseOneAfterTheOther)
{
    GameUI::Instance()->ShowInGameMenu();
    GameUI::Instance()->ProcessInventory();
    // Closes only one of the two windows. The menu is still open, so the game has to stay paused
    // until that is closed as well.
    Press(Key::Escape);
    EXPECT_TRUE(GetMain().GetFrameEvents().Paused());
    Tap("MenuWindow/CloseButton");
    EXPECT_FALSE(Sees("MenuWindow"));
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
}

TEST_F(Hud, OnlyATapOnASlotIsAClickAndAWindowEndsItsAlert)
{
    const auto sink = Testing::MemorySink::Install();
    // Events arrive a frame late, so some time passes before counting. The result is the total so
    // far, not the number since the last call.
    const auto clicks = [&] {
        RunSeconds(0.1f);
        return sink->About("Button").size();
    };
    Give(ItemId::Torch, 1, 2);
    // A selection made by code must not be reported as a click.
    Hotbar().SelectSlot(1);
    EXPECT_EQ(clicks(), 0u);
    Tap("HotbarItem_2/Toggle");
    EXPECT_EQ(clicks(), 1u);

    EXPECT_NE(TextAt("AlertText"), "");
    // With no window open, Escape opens one, and the alert must go at once instead of lasting out
    // its time.
    Press(Key::Escape);
    EXPECT_EQ(TextAt("AlertText"), "");
}

TEST_F(Hud, ANewAlertTakesTheOldOnesPlaceAndGetsItsOwnTwoSeconds)
{
    GameUI& ui = *GameUI::Instance();
    auto& field = GameObject::Create("Field", &ui.GetGameObject()).AddComponent<Ui::Text>();
    const auto plaqueShown = [] { return GameObject::Find("AlertTextBack")->RequireComponent<Ui::Image>().Enabled(); };
    // An alert can be shown in a text of the caller's own, and then the plaque above the hotbar
    // stays hidden.
    ui.ShowAlert(&field, "first", InfoView::FromBackpack);
    EXPECT_EQ(field.GetText(), "first");
    EXPECT_FALSE(plaqueShown());
    RunSeconds(1);

    // Without a text of its own the alert goes to AlertText. The first one's field must be
    // emptied, though its time is not up.
    ui.ShowAlert(nullptr, "second", InfoView::AboveHotbar);
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(plaqueShown());
    // This is 2.5 s after the first alert and 1.5 s after the second, so a timer left over from
    // the first would have cleared the text by now.
    RunSeconds(1.5f);
    EXPECT_EQ(TextAt("AlertText"), "second");
    // Now 2.1 s after the second alert, just past its own two seconds.
    RunSeconds(0.6f);
    EXPECT_EQ(TextAt("AlertText"), "");
    EXPECT_FALSE(plaqueShown());
}

TEST_F(Hud, ThePotionSellerAlternatesItsTwoLinesAndOnlyItsCloseButtonLetsItGo)
{
    ISpawnManager& spawner = GetMain().GetSpawnManager();
    const LivingCreature& seller = *spawner.SpawnEntity(EntityId::PotionSeller, Spawn + Vector2i(3, 0), false);
    const LivingCreature& guide = *spawner.SpawnEntity(EntityId::Guide, Spawn - Vector2i(3, 0), false);
    const LocalizationController& texts = GetMain().GetLocalizationController();
    GameUI& ui = *GameUI::Instance();
    // Opens the window for a character, reads what it says and whether it offers help, and closes
    // it again. Each visit also tries Escape, which must leave the window open.
    const auto visit = [&](const LivingCreature& npc) {
        ui.ShowNPCWindow(npc);
        const std::string said =
            GameObject::Find("GuideWindow")->FindChild("Image/Text")->RequireComponent<Ui::Text>().GetText();
        const bool tips = Sees("GuideWindow/BG/HelpButton");
        Press(Key::Escape);
        EXPECT_TRUE(Sees("GuideWindow")) << "only its buttons close it";
        Tap("GuideWindow/BG/CloseButton");
        EXPECT_EQ(ui.NpcEntityId(), EntityId::None);
        return std::pair(said, tips);
    };

    const std::string first = texts.GetDescription(UIText::PotionSellerText1);
    const std::string second = texts.GetDescription(UIText::PotionSellerText2);
    EXPECT_EQ(visit(seller), std::pair(first, false));
    EXPECT_EQ(visit(seller), std::pair(second, false));
    EXPECT_EQ(visit(seller), std::pair(first, false));
    const auto [tip, tips] = visit(guide);
    EXPECT_NE(tip, first);
    EXPECT_TRUE(tips);
    // The last line was the first one, so without the guide's visit in between the second would be
    // due here.
    EXPECT_EQ(visit(seller), std::pair(first, false));
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
}

TEST_F(Hud, ABuffIconWithoutATotalIsFullUntilItsTimeIsUp)
{
    auto& row = GameObject::Find("EffectsWindow")->RequireComponent<EffectWindow>();
    ConsumableProperties properties = ItemSet::GetItem(ItemId::ObsidianSkinPotion)->Properties().consumable;
    // A total of 0 gives nothing to divide the remaining time by, so the icon has to show as full.
    properties.totalDuration = 0;
    // Made while the properties still name the buff; the effect in the next lines is made without
    // one.
    const auto effect = std::make_shared<Consumable>(ItemId::ObsidianSkinPotion, properties, 0);
    properties.buffId = BuffId::None;
    row.AddEffect(std::make_shared<Consumable>(ItemId::ObsidianSkinPotion, properties, 0));
    row.AddEffect(effect);
    // An effect without a buff gets no icon, so only one of the two is in the row.
    EXPECT_EQ(GameObject::Find("EffectsWindow")->Children().size(), 1u);
    EXPECT_EQ(GameObject::Find("ObsidianSkin/Filled")->RequireComponent<Ui::Image>().fillAmount, 1);

    // Reports that no time is left, which takes the icon away by the next frame.
    effect->DurationChanged.Raise(0, 0);
    RunFrames(1);
    EXPECT_FALSE(Sees("EffectsWindow/ObsidianSkin"));
}

// The advertising service may report from a thread of its own.
TEST_F(Hud, AnAdvertisementsReportFromAnotherThreadReachesTheRewardOnTheMainOne)
{
    const auto fromAnotherThread = [] {
        // Joined at once, so the event has been raised in full before the test goes on, and only
        // the handling on the main thread is still to come.
        std::thread([] { AdvertisingController::Instance().OnRewardVideoShown.Raise(); }).join();
    };
    const auto coins = [] { return GetPlayer().GetBackpack()->GetItemCount(ItemId::GoldenCoin); };
    // A report that comes while no reward is offered must neither open the window nor pause the
    // game.
    fromAnotherThread();
    RunSeconds(1);
    EXPECT_FALSE(Sees("RewardWindow") || GetMain().GetFrameEvents().Paused());

    GameUI::Instance()->ShowRewardWindow(30);
    RunSeconds(4);
    fromAnotherThread();
    RunSeconds(1.5f);
    EXPECT_EQ(coins(), 30);
    EXPECT_TRUE(RunUntil([] { return !Sees("RewardWindow"); }));
    // Looks again later, so that a reward paid out a second time would show.
    RunSeconds(5);
    EXPECT_EQ(coins(), 30);
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
}

TEST_F(Hud, DeathLastsFiveSecondsWhateverIsPressed)
{
    GetPlayer().GetPlayerStatsController().ReceiveDamage(1000, nullptr, DamageType{});
    // A key press must not shorten the wait or close the menu.
    Press(Key::Escape);
    // 4.8 s and then 0.4 s more put the checks on either side of the five seconds.
    RunSeconds(4.8f);
    EXPECT_TRUE(Sees("DeathMenu"));
    RunSeconds(0.4f);
    EXPECT_FALSE(Sees("DeathMenu"));
    // The player and the hotbar may come back a little after the menu has gone, so this waits for
    // both.
    EXPECT_TRUE(RunUntil([] { return GetPlayer().GetPlayerStatsController().IsAlive() && Sees("HotbarViewer"); }));
}

TEST_F(Hud, HeartsFillInQuartersAndTurnGoldenFromTheLeft)
{
    // A heart stands for 30 of the maximum, rounded up, so 100 gives four hearts. The row ends at
    // ten; beyond 300, each further 30 turns one heart golden, so 420 gives four golden ones and
    // 330 gives one.
    const GameObject& row = *GameObject::Find("Hearts");
    // One digit for each heart: its quarters, after a "g" when it is golden.
    for (auto [health, max, expected] : {std::tuple{100, 100, "4442"},
                                         {7, 120, "1000"},
                                         {8, 120, "2000"},
                                         {53, 150, "44000"},
                                         {420, 420, "g4g4g4g4444444"},
                                         {75, 330, "g4200000000"},
                                         {0, 120, "0000"}}) {
        // A red heart holds 30 health and a golden one 60, and a quarter that is begun counts as
        // whole. A red quarter is 7.5, so 7 health shows one and 8 shows two. Of 75 health the
        // golden heart takes 60, and the 15 left make two red quarters.
        row.RequireComponent<HeartsController>().Show(static_cast<float>(health), static_cast<float>(max));
        std::string shown;
        for (const GameObject* heart : row.Children()) {
            const bool golden = heart->Child("Gold").ActiveSelf();
            // The fill runs from 0 to 1, so times four it gives quarters.
            shown += fmt::format("{}{}", golden ? "g" : "",
                                 Ui::Find<Ui::Image>(*heart, golden ? "Gold" : "Red").fillAmount * 4);
        }
        EXPECT_EQ(shown, expected) << health << " of " << max;
    }
}

TEST_F(Hud, ATapSelectsTwiceAndTheHandFollowsTheSelectedSlot)
{
    std::vector<std::string> events;
    const auto connection = Hotbar().SlotSelected.Subscribe([&](const ItemPtr& item, bool byUser) {
        events.push_back(fmt::format("{} {}", item ? EnumName(item->GetItemId()) : "nothing", byUser));
    });

    // Raises two events for the empty slot, the first not marked as the user's and the second
    // marked.
    Tap("HotbarItem_4/Toggle");
    // Slot 4 is already selected, so a change of its content raises the event again without a tap.
    // The same happens when the stack is removed.
    Give(ItemId::Torch, 1500, 4);
    EXPECT_EQ(TextAt("HotbarItem_4/Toggle/Count"), "1.50K");
    EXPECT_FALSE(TextAt("AlertText").empty());
    GetPlayer().GetBackpack()->RemoveItem(Hotbar().SelectedItem(), 1500, true);
    EXPECT_THAT(events, ElementsAre("nothing false", "nothing true", "Torch false", "nothing false"));

    RunSeconds(2.1f);
    EXPECT_EQ(TextAt("AlertText"), "");
    // Goes back to the slot that was selected before, which is 0, and not to the neighbour 3.
    Hotbar().SelectPreviousSlot();
    EXPECT_TRUE(Sees("HotbarItem_0/Toggle/Mark"));
}

TEST_F(Hud, ABowCountsEveryArrowInTheBackpack)
{
    Give(ItemId::WoodenBow, 1, 3);
    // A bow without arrows shows no number at all, rather than a 0.
    EXPECT_EQ(TextAt("HotbarItem_3/Toggle/Count"), "");
    // Slots 20 and 21 lie outside the hotbar, yet their arrows count.
    Give(ItemId::WoodenArrow, 1, 20);
    EXPECT_EQ(TextAt("HotbarItem_3/Toggle/Count"), "1");
    Give(ItemId::WoodenArrow, 6, 21);
    // The clone is not one of the stacks in the backpack, so the arrows are matched by kind. 1 and
    // 6 less 2 leave 5.
    GetPlayer().GetBackpack()->RemoveItem(ItemSet::GetItemClone(ItemId::WoodenArrow), 2, false);
    EXPECT_EQ(TextAt("HotbarItem_3/Toggle/Count"), "5");
}

TEST_F(Hud, ARunningPotionShowsItsIconAndCrossesOutItsSlot)
{
    // Two potions, so that the slot still holds one to cross out after the first is used.
    Give(ItemId::ObsidianSkinPotion, 2, 2);
    Tap("HotbarItem_2/Toggle");
    EXPECT_TRUE(Sees("EffectsWindow/ObsidianSkin"));
    EXPECT_TRUE(Sees("HotbarItem_2/Disabled"));

    // Ends the effect early; the icon and the cross have to follow it without another tap.
    GetPlayer().GetEffectManager().Remove(BuffId::ObsidianSkin);
    RunSeconds(0.2f);
    EXPECT_FALSE(Sees("EffectsWindow/ObsidianSkin"));
    EXPECT_FALSE(Sees("HotbarItem_2/Disabled"));
}

TEST_F(Hud, ASlotCarriesItsIconToTheCellUnderTheFingerAndWorksAgainAfterThePool)
{
    PoolManager& pools = GetMain().GetPoolManager();
    SelectedItemViewer& slot = *pools.Get<SelectedItemViewer>();
    bool wasHeard = false;
    // Tied to the application and not to the cell, so it does not end with an owner that goes
    // away. Only the cell's own clean-up can drop this listener.
    slot.Selected.Subscribe(*application, [&](SelectedItemViewer&, bool) { wasHeard = true; });
    slot.Dispose();
    pools.Put(slot);
    RunFrames(1);
    // Takes cells until the same one comes back, since the rest of the test is about a cell that
    // is used again.
    while (pools.Get<SelectedItemViewer>() != &slot) {
    }

    // The cell has to be part of the interface to be laid out and touched.
    slot.GetGameObject().SetParent(&GameUI::Instance()->GetGameObject());
    slot.Init(ItemSet::GetItemClone(ItemId::Torch), true);
    SelectedItemViewer* target = nullptr;
    // The cell only reports the drag; it is the listeners that start, move and finish it. All
    // three are subscribed anew, after the cell came back from the pool.
    slot.DragStarted.Subscribe(slot, [](SelectedItemViewer& cell, const Ui::PointerEvent&) { cell.StartDrag(); });
    slot.Draged.Subscribe(slot,
                          [](SelectedItemViewer& cell, const Ui::PointerEvent& event) { cell.ProcessDrag(event); });
    slot.DragFinished.Subscribe(slot, [&](SelectedItemViewer& cell, const Ui::PointerEvent& event) {
        // The icon must have followed the finger to the end, so its place is compared before
        // FinishDrag is called.
        EXPECT_LT(
            glm::distance(Ui::Find<Ui::RectTransform>(cell.GetGameObject(), "Icon").ScreenPosition(), event.position),
            0.1f);
        // The first thing under the finger has to be the target cell, not the icon being carried
        // over it.
        target = event.hovered.at(0)->GetComponentInParent<SelectedItemViewer>();
        cell.FinishDrag();
    });

    Drag(Ui::RectTransform::Of(slot.GetGameObject()).ScreenPosition(), PlaceOf("HotbarItem_5"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->SlotId(), 5);
    EXPECT_TRUE(slot.Toggle().IsOn());
    // The listener from before the pool must not hear anything of the cell's second use.
    EXPECT_FALSE(wasHeard);
}

// Pick-ups and hits at one spot come to rest one above the other, however many there are.
TEST_F(Hud, FloatingLabelsStackRatherThanOverlap)
{
    IFloatingTextManager& texts = GetMain().GetFloatingTextManager();
    const Vector2 spot = GetPlayer().GetBounds().center;
    std::vector<const FloatingCombatText*> labels;
    for (const ItemId id : {ItemId::Wood, ItemId::Fat})
        texts.ShowFloatingDropText(*ItemSet::GetItemClone(id), spot, Color{});
    // The numbers 7, 14, 21 and 28 differ in width, so labels of unequal size have to stack as
    // well.
    for (int hit = 1; hit <= 4; ++hit)
        labels.push_back(texts.ShowFloatingCombatText(std::to_string(hit * 7), spot, Color{}));
    RunFrames(1);
    // The calls for the two pick-ups kept no pointer, so their labels are searched for by type.
    // The hits turn up in that search too and must not be added twice, or a label would be
    // compared with itself.
    for (const FloatingCombatText* label : Engine::FindObjectsOfType<FloatingCombatText>())
        if (std::ranges::find(labels, label) == labels.end())
            labels.push_back(label);
    ASSERT_EQ(labels.size(), 6u);
    // Compares each pair once, which makes 15 pairs for six labels.
    for (std::size_t one = 0; one < labels.size(); ++one) {
        for (std::size_t other = one + 1; other < labels.size(); ++other)
            EXPECT_TRUE(labels[one]->Rest().Intersection(labels[other]->Rest()).IsEmpty()) << one << " and " << other;
    }
}

// Each pick-up rests 2 tiles to the right of where it was picked up and one tile higher for each live pick-up label;
// only a label whose rest would overlap another's rises above it.
TEST_F(Hud, FloatingLabelsRestWhereTheirOrderPutsThemAndRiseOnlyOverAnother)
{
    IFloatingTextManager& texts = GetMain().GetFloatingTextManager();
    const Vector2 spot = GetPlayer().GetBounds().center;
    // Recognises a label by the item's name at the start of its text, as a count may follow.
    // Without a match it answers (-1, -1), which fails the comparisons below.
    const auto restOf = [](ItemId id) {
        for (const FloatingCombatText* label : Engine::FindObjectsOfType<FloatingCombatText>())
            if (Ui::Find<Ui::Text>(label->GetGameObject(), "FloatingText")
                    .GetText()
                    .starts_with(GetMain().GetLocalizationController().GetItemDescription(id).name))
                return label->Rest().Center();
        return Vector2(-1);
    };
    // Far enough from the first spot that the labels cannot touch, so any extra height comes from
    // the order alone.
    const Vector2 aside = spot + Vector2(-6, -2);
    texts.ShowFloatingDropText(*ItemSet::GetItemClone(ItemId::Wood), spot, Color{});
    texts.ShowFloatingDropText(*ItemSet::GetItemClone(ItemId::Fat), aside, Color{});
    texts.ShowFloatingDropText(*ItemSet::GetItemClone(ItemId::Stone), spot, Color{});
    // The first label rests 4 tiles up. The second finds one label alive and rests 5 up, though it
    // belongs to another spot, and the third finds two and rests 6 up.
    for (const auto& [id, rest] : {std::pair{ItemId::Wood, spot + Vector2(2, 4)},
                                   {ItemId::Fat, aside + Vector2(2, 5)},
                                   {ItemId::Stone, spot + Vector2(2, 6)}}) {
        EXPECT_FLOAT_EQ(restOf(id).x, rest.x) << EnumName(id);
        EXPECT_FLOAT_EQ(restOf(id).y, rest.y) << EnumName(id);
    }

    // A hit's number rests where the third pick-up does, so it goes above.
    const FloatingCombatText* hit = texts.ShowFloatingCombatText("12", spot, Color{});
    // Making room moves a label upwards only, so it keeps its column.
    EXPECT_FLOAT_EQ(hit->Rest().Center().x, spot.x + 2);
    EXPECT_GT(hit->Rest().y, spot.y + 6);
    // By now the earlier labels are gone and no longer count, so the next pick-up starts at 4
    // tiles again.
    RunSeconds(2.5f);
    texts.ShowFloatingDropText(*ItemSet::GetItemClone(ItemId::Stone), spot, Color{});
    EXPECT_FLOAT_EQ(restOf(ItemId::Stone).y, spot.y + 4) << "alone again";
}

TEST_F(Hud, TheRightStickShowsWhatItDoesWithTheItemInHand)
{
    // Looked up once, as the image stays the same and only its sprite changes.
    const auto& icon = Ui::Find<Ui::Image>(GetPlayer().GetPlayerHud()->DigJoystick().GetGameObject(), "Knob/Icon");
    for (const auto& [id, shown] : {std::pair{ItemId::WoodenSword, "IconSwords"},
                                    {ItemId::CopperHammer, "IconHammer"},
                                    {ItemId::WoodenBow, "IconSwords"},
                                    {ItemId::CopperPickaxe, "IconPick"}}) {
        // No frame runs before the check, so the icon has to change within this call.
        GetPlayer().TakeItemInHand(ItemSet::GetItemClone(id));
        EXPECT_EQ(icon.GetSprite()->name, shown) << EnumName(id);
    }
}

TEST_F(Hud, AHeldButtonRepeatsUntilItIsHidden)
{
    GameObject& object = GameObject::Create("Craft", &GameUI::Instance()->GetGameObject());
    Ui::RectTransform::Of(object).sizeDelta = {100, 100};
    // Without a graphic that takes pointers, a touch would pass through the object.
    object.AddComponent<Ui::Graphic>().takesPointers = true;
    int repeats = 0;
    object.AddComponent<MyButton>().ButtonPressed.Subscribe(object, [&] { ++repeats; });

    Tap("Craft");
    // ButtonPressed tells of repeats during a hold, so a short tap raises none.
    EXPECT_EQ(repeats, 0);
    // Once the press is a long one, after half a second, and then a tenth of a second later.
    Feed::FingerDown(0, PlaceOf("Craft"));
    // Long enough for the repeats at 0.5 and 0.6 s.
    RunSeconds(0.7f);
    // Hidden with the finger still down, so the button is not on screen when the lift comes.
    object.SetActive(false);
    Feed::FingerUp(0);
    RunFrames(1);
    // Shown again for a whole second: a hold that had survived the hiding would go on counting
    // past 2.
    object.SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(repeats, 2);
}

} // namespace
} // namespace Quorvale
