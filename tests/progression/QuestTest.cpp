/*
 * Checks the quest journal through its windows, its reminders and its rewards, with time under the
 * test's control. Waiting for hours is done by moving the wall clock with PassHours, while
 * RunSeconds and RunFrames let the game react. KeepOnly and Hunt bring the journal to a known
 * state, and coins in the backpack show what has been paid out. Several tests also check that the
 * game is paused exactly while a window or video is open.
 */
#include "core/IFrameEvents.h"
#include "engine/base/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "items/crafting/CraftManager.h"
#include "persistence/settings/PrefsManager.h"
#include "progression/quests/ItemQuests.h"
#include "progression/quests/KillQuest.h"
#include "progression/quests/QuestJournal.h"
#include "progression/quests/QuestsManager.h"
#include "services/AdvertisingController.h"
#include "services/ServiceSettings.h"
#include "services/notifications/LocalNotificationService.h"
#include "support/InventoryTest.h"
#include "support/MemorySink.h"

#include <gmock/gmock.h>

namespace Quorvale {

namespace {

using testing::ElementsAre;
using Testing::Hands::Sees;
using Testing::Hands::Tap;

constexpr std::int64_t Hour = 3600 * Engine::Time::TicksPerSecond;

class Quests : public Testing::InventoryTest {
protected:
    Quests() { PassHours(0); } // from here on the calendar follows the frames

    static QuestJournal& Journal() { return *GetPlayer().GetQuestJournal(); }
    static PrefsManager& Prefs() { return GetMain().GetPrefsManager(); }
    static int Coins() { return GetPlayer().GetBackpack()->GetItemCount(ItemId::GoldenCoin); }
    // Moves the clock relative to its present reading, so successive calls add up.
    static void PassHours(int hours) { Engine::Time::SetWallClock(Engine::Time::UtcTicks() + hours * Hour); }

    // In whole hours from now.
    static std::vector<int> Reminders()
    {
        std::vector<int> hours;
        // Adding half an hour before the integer division rounds to the nearest hour, so 3 h 59
        // min reads as 4 although some frames have passed since the reminder was set.
        for (const auto& entry : LocalNotificationService::Instance().Pending())
            hours.push_back(static_cast<int>((entry.due - Engine::Time::UtcTicks() + Hour / 2) / Hour));
        return hours;
    }

    // Moving the due time ahead first keeps new quests from arriving while others are removed. It
    // only shrinks the journal; with fewer quests than count nothing is removed.
    static void KeepOnly(std::size_t count)
    {
        Prefs().NextQuest.Set(Engine::Time::UtcTicks() + Hour);
        while (Journal().Quests().size() > count)
            Journal().RemoveQuest(Journal().Quests().back());
    }

    static QuestPtr Hunt(EntityId kind, int kills, int coins)
    {
        const ItemPtr reward = ItemSet::GetItemClone(ItemId::GoldenCoin);
        reward->SetStackCount(coins);
        auto quest = std::make_shared<KillQuest>(7, QuestType::Kill, KillCount{kind, kills}, KillCount{kind, 0},
                                                 std::vector{reward});
        Journal().AddQuest(quest, false);
        return quest;
    }

    // Returns with the video still playing and the game paused; the caller decides whether to
    // close it or watch to the end.
    void WatchVideo()
    {
        ASSERT_TRUE(RunUntil(
            [] { return Sees("RewardedVideoButton") && AdvertisingController::Instance().CanShowRewardVideo(); }));
        Tap("RewardedVideoButton");
        EXPECT_EQ(TextOf("RewardedVideoWindow/Background/Heap/Reward"), "100");
        Tap("WatchButton");
        RunSeconds(1);
        EXPECT_TRUE(Sees("AdVideo") && GetMain().GetFrameEvents().Paused());
    }

    std::shared_ptr<Testing::MemorySink> sink = Testing::MemorySink::Install();
};

TEST_F(Quests, OneComesDueEveryFourHoursWhileThereIsRoom)
{
    EXPECT_EQ(Journal().Quests().size(), 3u) << "a new installation starts with a full journal";
    Journal().RemoveQuest(Journal().Quests().front());
    EXPECT_THAT(Reminders(), ElementsAre(4));

    // Each overdue quest fills a place and moves the due time on by four hours, until three are
    // open. With one open and due at -5, quests arrive at -5 and -1, leaving 3. With two open and
    // due at -9, one arrives and the due time stays at -5. Each place still free gets a reminder,
    // four hours apart.
    const struct {
        std::size_t open;
        int dueIn;
        std::size_t openAfter;
        int dueInAfter;
        std::vector<int> reminders;
    } cases[] = {{2, 2, 2, 2, {2}}, {2, -9, 3, -5, {}},   {1, 1, 1, 1, {1, 5}},
                 {1, -5, 3, 3, {}}, {0, 0, 1, 4, {4, 8}}, {0, -9, 3, 3, {}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.open << " open, due in " << each.dueIn);
        KeepOnly(each.open);
        Prefs().NextQuest.Set(Engine::Time::UtcTicks() + each.dueIn * Hour);
        Journal().FillQuests();
        EXPECT_EQ(Journal().Quests().size(), each.openAfter);
        EXPECT_DOUBLE_EQ(Journal().TimeToNextQuest(), each.dueInAfter);
        EXPECT_EQ(Reminders(), each.reminders);
    }
}

TEST_F(Quests, OneThatComesDueInPlayIsAnnounced)
{
    // Opening and closing the window clears the mark left by the first quests, so a later Notify
    // must come from a new one.
    Tap("QuestButton");
    Tap("Background/CloseButton");
    KeepOnly(2);
    EXPECT_FALSE(Sees("Notify"));
    PassHours(4);
    RunFrames(2);
    EXPECT_TRUE(Sees("Toast/Card"));
    // The toast must be there within two frames, but the mark on the button is given about a
    // minute.
    EXPECT_TRUE(RunUntil([] { return Sees("Notify"); }, 62));
}

TEST_F(Quests, AreSwappedOnceInFourHoursAndOtherwiseGivenUp)
{
    const QuestPtr first = Journal().Quests().front();
    Tap("QuestButton");
    EXPECT_TRUE(GetMain().GetFrameEvents().Paused());
    EXPECT_TRUE(Engine::GameObject::Find("IconContainer/Creature")->RequireComponent<Ui::Image>().GetSprite());
    Tap("ReplaceButton");
    EXPECT_THAT(Journal().Quests(), testing::AllOf(testing::SizeIs(3), testing::Not(testing::Contains(first))));
    EXPECT_EQ(TextOf("QuestInfo/Header"), Journal().Quests().back()->Title()) << "in the place of the old one";

    // A second swap within the four hours must change nothing, not even the order.
    const std::vector<QuestPtr> before = Journal().Quests();
    Journal().ReplaceQuest(before.front());
    EXPECT_EQ(Journal().Quests(), before);
    EXPECT_FALSE(Sees("ReplaceButton"));
    Tap("RemoveButton");
    EXPECT_EQ(TextOf("NextQuest/Time"), "04 h 00 min");
    RunFrames(2);
    EXPECT_THAT(sink->About("Quests"),
                ElementsAre("Quests : Replaced : 1", "Quests : Replaced : 2", "Quests : Removed : 1"));

    // An hour more than the wait, so the free place is filled and swapping is allowed again.
    PassHours(5);
    ASSERT_TRUE(RunUntil([] { return Journal().Quests().size() == 3; }, 62));
    EXPECT_TRUE(Sees("ReplaceButton"));
    EXPECT_FALSE(Sees("NextQuest"));
    Testing::Hands::Press(Engine::Key::Escape);
    EXPECT_FALSE(Sees("QuestWindow") || Sees("Notify") || GetMain().GetFrameEvents().Paused());
}

TEST_F(Quests, AHuntSurvivesARestartAndIsPaidOnce)
{
    KeepOnly(0);
    Hunt(EntityId::SlimeSnow, 2, 30);
    GetPlayer().AddKilledEntity(EntityId::SlimeSnow);
    GetPlayer().AddKilledEntity(EntityId::SlimeForest);
    const std::int64_t now = Engine::Time::UtcTicks();
    RestartGame();
    // Puts the clock back to the moment before the restart, so the time that took does not shift
    // the reminders.
    Engine::Time::SetWallClock(now);
    EnterWorld();
    ASSERT_EQ(Journal().Quests().size(), 1u);
    // One open hunt leaves two free places, hence two reminders.
    EXPECT_THAT(Reminders(), ElementsAre(4, 8));

    Tap("QuestButton");
    EXPECT_EQ(TextOf("QuestInfo/ProgressBar/Text"), "1/2");
    // At 1/2 this tap must neither pay nor close the quest, which is finished and collected below.
    Tap("RewardButton");
    Tap("Background/CloseButton");
    GetPlayer().AddKilledEntity(EntityId::SlimeSnow);
    EXPECT_TRUE(Sees("Notify"));

    const int before = Coins();
    Tap("QuestButton");
    Tap("RewardButton");
    Tap("CollectButton");
    // The second tap must not pay again. The wait below outlasts the five seconds after which a
    // reward collects itself, so a late second payment would show too.
    Tap("CollectButton");
    EXPECT_TRUE(RunUntil([] { return !Sees("RewardWindow"); }, 4));
    RunSeconds(6);
    EXPECT_EQ(Coins(), before + 30);
    EXPECT_EQ(Prefs().TotalQuestsCompleted.Get(), 1);
    EXPECT_TRUE(Journal().Quests().empty());
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
}

TEST_F(Quests, RewardCoinsAreNeverLost)
{
    const int most = Most(ItemId::GoldenCoin);
    // Room is left for 10 coins and the other slots are filled, so of the 50 awarded 10 fit and 40
    // fall to the ground.
    Give(0, ItemId::GoldenCoin, most - 10);
    FillUp();
    GameUI::Instance()->ShowRewardWindow(50);
    Tap("CollectButton");
    EXPECT_EQ(Coins(), most);
    EXPECT_EQ(OnTheGround(ItemId::GoldenCoin), 40);

    RunSeconds(4);
    Pack().RemoveItem(ItemSet::GetItem(ItemId::GoldenCoin), most, false);
    GameUI::Instance()->ShowRewardWindow(7);
    RestartGame();
    EnterWorld();
    // A lower bound, because the 40 coins dropped earlier can also end up in the emptied pack.
    EXPECT_GE(Coins(), 7) << "the game was quit before they were collected";
}

TEST_F(Quests, AVideoPaysOnceAndOnlyWhenWatchedToItsEnd)
{
    WatchVideo();
    Tap("AdVideo/Card/CloseButton");
    // Long enough for a reward window to have collected itself, so 0 coins means that none was
    // granted.
    RunSeconds(10);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());

    WatchVideo();
    ASSERT_TRUE(RunUntil([] { return Sees("RewardWindow"); }));
    RunSeconds(4);
    EXPECT_EQ(Coins(), 0) << "it collects by itself after five seconds";
    EXPECT_TRUE(GetMain().GetFrameEvents().Paused());
    RunSeconds(15);
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Sees("RewardWindow") || GetMain().GetFrameEvents().Paused());
}

TEST_F(Quests, TheWindowsKeepClearOfABanner)
{
    ServiceSettings::Current().fillBanners = true;
    AdvertisingController& ads = AdvertisingController::Instance();
    RunSeconds(60); // until the network has loaded one
    ads.ShowBanner();
    ASSERT_TRUE(RunUntil([&] { return ads.IsBannerShown(); }));
    RunFrames(2);
    // Screen y grows upwards and the banner takes the top strip, so an element is clear when its
    // upper edge is no higher than the screen height less the banner.
    const auto topOf = [](const char* path) {
        return Ui::RectTransform::Of(*Engine::GameObject::Find(path)).ScreenRect().Max().y;
    };
    for (const char* button : {"QuestButton", "BackpackButton(Clone)"}) {
        EXPECT_LE(topOf(button), Engine::Screen::Size().y - ads.BannerSize());
        Tap(button);
        RunFrames(2);
        EXPECT_LE(topOf("CloseButton"), Engine::Screen::Size().y - ads.BannerSize());
        Tap("CloseButton");
    }
}

TEST_F(Quests, KeysDoNotReachThroughAVideo)
{
    WatchVideo();
    const float x = GetPlayer().TrPosition().x;
    Engine::Input::Feed::KeyDown(Engine::Key::D);
    RunSeconds(0.5f);
    // Exact equality is intended: with D held down the player must not move at all.
    EXPECT_EQ(GetPlayer().TrPosition().x, x);
    Testing::Hands::Press(Engine::Key::Escape);
    EXPECT_FALSE(Sees("MenuWindow"));
}

TEST_F(Quests, TheGeneratorAsksForOrdinaryCreaturesAndPaysByTheirLoot)
{
    // The count runs over the whole enum, so adding a creature that counts as suitable changes it.
    EXPECT_EQ(std::ranges::count_if(EnumValues<EntityId>(), QuestsManager::IsSuitableEntity), 77);
    for (int draw = 0; draw < 1000; ++draw) {
        const QuestRecord quest = QuestsManager::GenerateQuest()->ToRecord();
        const auto [kind, kills] = quest.necessaryEntity;
        ASSERT_TRUE(kills >= 2 && kills <= 10 && QuestsManager::IsSuitableEntity(kind));
        if (kind == EntityId::SlimeForest) {
            // The payment grows with the kills: 5 of them give 2 * 5 * 8 = 80 coins.
            EXPECT_EQ(quest.reward.at(0).stackCount, 2 * kills * 8);
        }
    }
}

TEST_F(Quests, CollectingCountsUpToTheFirstKindThatIsShort)
{
    const std::vector needed{ItemSet::GetItemClone(ItemId::Wood, 10), ItemSet::GetItemClone(ItemId::Stone, 5)};
    const auto collect = std::make_shared<CollectQuest>(1, QuestType::Collect, needed, std::vector<ItemPtr>{});
    const auto craft = std::make_shared<CraftQuest>(2, QuestType::Craft, std::vector<ItemPtr>{}, needed);
    Journal().AddQuest(collect, false);
    Journal().AddQuest(craft, false);
    Give(0, ItemId::Wood, 3);
    Give(1, ItemId::Stone, 5);
    // Wood is short at 3 of 10, so counting stops there and the 5 stones do not raise it to 8. The
    // total is 10 + 5.
    EXPECT_EQ(std::pair(collect->CurrentProgress(), collect->TotalProgress()), std::pair(3, 15));
    Give(2, ItemId::Wood, 20);
    EXPECT_TRUE(collect->Completed());
    // Holding the items is not crafting them; the single platform made below is what completes
    // this quest.
    EXPECT_FALSE(craft->Completed());

    CraftManager& crafts = GetMain().GetCraftManager();
    const auto byHand = crafts.GetRecipes(CraftingStation::ByHand);
    const auto platform =
        std::ranges::find(byHand, ItemId::WoodenPlatform, [](const Recipe& each) { return each.resultItem.itemId; });
    crafts.Craft(GetPlayer(), *platform, GetMain());
    EXPECT_TRUE(craft->Completed());
}

} // namespace

} // namespace Quorvale
