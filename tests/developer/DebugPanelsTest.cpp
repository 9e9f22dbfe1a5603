/*
 * Works the developer's panels through their buttons, fields and dropdowns, and reads the effect
 * from the game itself. The keeper of the panels is made before the world is entered and is kept
 * across scenes, so it is there in each world that follows. One button slides the panels in and
 * out, and the fixture leaves them open for the tests. Bad input is tried as well as good.
 */
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "core/IFrameEvents.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "items/IBackpack.h"
#include "player/Player.h"
#include "progression/quests/QuestJournal.h"
#include "rendering/weather/WeatherController.h"
#include "scenarios/developer/panels/DebugPanelsKeeper.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/Toolkit.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {
namespace {

class DebugPanels : public MenuTest {
protected:
    DebugPanels()
    {
        // Without being kept, the keeper would go with the menu scene when the world is entered.
        Engine::Instantiate<DebugPanelsKeeper>("Keeper").GetGameObject().KeepAcrossScenes();
        EnterWorld();
        SlidePanels();
    }

    // The same button opens and closes, so the result depends on how the panels stood before. The
    // wait gives them time to finish sliding.
    void SlidePanels()
    {
        Hands::Tap("ShowPanels");
        RunSeconds(0.3f);
    }

    template <class T>
    static T& Control(std::string_view path)
    {
        return Engine::GameObject::Find(path)->RequireComponent<T>();
    }

    // A dropdown takes the index of an option, so the name is looked up first. A missing name
    // fails the test, but the assertion leaves only this helper, and the caller goes on.
    static void Choose(std::string_view path, std::string_view option)
    {
        auto& dropdown = Control<Ui::Dropdown>(path);
        const auto found = std::ranges::find(dropdown.Options(), option);
        ASSERT_NE(found, dropdown.Options().end()) << option;
        dropdown.SetValue(static_cast<int>(found - dropdown.Options().begin()));
    }

    void Teleport(std::string_view x, std::string_view y)
    {
        Control<Ui::InputField>("DebugTeleport/X").SetText(x);
        Control<Ui::InputField>("DebugTeleport/Y").SetText(y);
        Hands::Tap("Teleport");
        RunSeconds(3);
    }
};

TEST_F(DebugPanels, CheatsReachThePlayerTheClockTheQuestsAndTheWeather)
{
    Choose("DebugBackpack/Kind", "HealingPotion");
    Choose("DebugBackpack/Count", "1000");
    Hands::Tap("Add");
    // A thousand are asked for, yet the backpack receives no more than one full stack.
    EXPECT_EQ(GetPlayer().GetBackpack()->GetItemCount(ItemId::HealingPotion),
              ItemSet::GetItemClone(ItemId::HealingPotion)->MaxStackCount());

    GetMain().GetFrameEvents().SetTime(23'000);
    Hands::Tap("Time");
    // The margin of 3 allows for the clock moving on while the button is tapped.
    EXPECT_NEAR(static_cast<double>(GetMain().GetFrameEvents().Time()), 25'000, 3);

    QuestJournal& journal = *GetPlayer().GetQuestJournal();
    // Takes one quest out, so that there is one for the button to add.
    journal.RemoveQuest(journal.Quests().at(0));
    const std::size_t quests = journal.Quests().size();
    Hands::Tap("AddQuest");
    EXPECT_EQ(journal.Quests().size(), quests + 1);

    Hands::Tap("Snow");
    EXPECT_TRUE(GetMain().GetWeatherController().WeatherActive());
    Hands::Tap("DebugThread/Count");
    EXPECT_THAT(Control<Ui::Text>("Figures").GetText(), testing::MatchesRegex("Mesh size - .*, Id: 666, Hostile: .*"));

    Hands::Tap("Fly");
    SlidePanels();
    // The button toggles, so a tap that still got through would switch flying off again and fail
    // the next line.
    Hands::Tap("Fly"); // out of reach by now
    EXPECT_TRUE(dynamic_cast<Player&>(GetPlayer()).Fly());

    LeaveWorld();
    EnterWorld();
    EXPECT_TRUE(Hands::Sees("ShowPanels"));
}

TEST_F(DebugPanels, TeleportsOnlyToCellsOfTheWorld)
{
    const Vector2i start = GetPlayer().CurrentPosWorld();
    // In turn an empty field, a word, a negative column, a row too high and a column too far.
    // Column 2000 lies inside the world, as 2080 is used further down, so there it is the row that
    // is refused.
    for (const auto& [x, y] :
         {std::pair{"", "960"}, {"here", "960"}, {"-1", "960"}, {"2000", "1184"}, {"99999", "960"}}) {
        Teleport(x, y);
        EXPECT_EQ(GetPlayer().CurrentPosWorld(), start) << x << ", " << y;
    }
    // A teleport may end in a fall, which must not kill the player.
    Hands::Tap("Immortality");
    Teleport("1500", "1000");
    // Only the column is compared, as the height may change in the seconds after the jump.
    EXPECT_NEAR(GetPlayer().CurrentPosWorld().x, 1500, 3);

    // Slid away, the fields leave the keys to walking.
    Hands::Tap("DebugTeleport/X");
    EXPECT_TRUE(Engine::Input::WantsText());
    SlidePanels();
    EXPECT_FALSE(Engine::Input::WantsText());
}

TEST_F(DebugPanels, ASharkGetsAPoolAndEveryKindCanBeSpawned)
{
    Hands::Tap("Immortality");
    Choose("DebugSpawner/Kind", "Shark");
    Hands::Tap("Spawn");
    RunSeconds(2);
    EXPECT_EQ(GetWorld().ContainsEntity(EntityId::Shark), 1);
    // The shark appears ten cells to the right, where the spawner must have put water for it.
    EXPECT_EQ(GetWorld().GetTileData(GetPlayer().CurrentPosWorld() + Vector2i(10, 0)).liquidType, LiquidType::Water);

    Teleport("2080", "958");
    Hands::Tap("SpawnAll");
    Hands::Tap("Idle");
    for (const EntityId kind : {EntityId::Pig, EntityId::ZombieBald, EntityId::Wyvern})
        EXPECT_EQ(GetWorld().ContainsEntity(kind), 1) << EnumName(kind);
    // Gives the whole crowd time to run together, so that a kind that fails in its own step shows
    // up here.
    RunSeconds(2);
}

} // namespace
} // namespace Quorvale::Testing
