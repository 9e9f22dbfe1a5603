#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/ui/Text.h"
#include "entities/LivingCreature.h"
#include "items/IBackpack.h"
#include "items/ItemLists.h"
#include "items/tile_entities/TileEntityManager.h"
#include "persistence/settings/PrefsManager.h"
#include "progression/quests/QuestJournal.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/GameUI.h"
#include "ui/ILoadingScreen.h"
#include "ui/localization/LocalizationController.h"
#include "world/IBuildManager.h"

namespace Quorvale::Testing {
namespace {

using namespace Hands;
using Engine::Key;

// Labels shrink until they fit. This walks through the windows and finds those that end up too small.
class Languages : public MenuTest, public testing::WithParamInterface<Language> {
protected:
    static constexpr float SmallestSize = 17; // units: 15 pixels on a screen 720 high
    static constexpr float SmallestShare = 0.7f;

    Languages() { Texts().ChangeLanguage(GetParam()); }

    static LocalizationController& Texts() { return GetMain().GetLocalizationController(); }

    static void ExpectReadable(const Ui::Text& label)
    {
        const float size = label.Lines().size;
        EXPECT_TRUE(size == label.style.size || size >= std::max(SmallestSize, label.style.size * SmallestShare))
            << label.GetText() << " shrinks to " << size << " in " << label.GetGameObject().Path();
    }

    // For a label that shows one of many texts.
    static void ExpectReadable(std::string_view path, std::string text)
    {
        const Engine::GameObject* object = Engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto& label = object->RequireComponent<Ui::Text>();
        const std::string shown = label.GetText();
        label.SetText(std::move(text));
        ExpectReadable(label);
        label.SetText(shown);
    }

    void Look()
    {
        RunSeconds(0.5f);
        for (const Ui::Text* label : Engine::FindObjectsOfType<Ui::Text>())
            ExpectReadable(*label);
    }

    void TapAndLook(std::initializer_list<std::string_view> buttons)
    {
        for (const std::string_view button : buttons) {
            Tap(button);
            Look();
        }
    }

    static void Back(int windows = 1)
    {
        while (windows-- > 0)
            Press(Key::Escape);
    }
};

TEST_P(Languages, TheMenusAreReadable)
{
    GetMain().GetPrefsManager().FirstTimeComponent.Set(false);
    Look();
    TapAndLook({"OptionsButton", "CreditsButton"});
    Back(2);
    TapAndLook({"LanguageButton"});
    Back();
    TapAndLook({"AchievementsButton"});
    Back(2); // and on to the question whether to quit
    Look();
    Tap("CancelButton");
    Tap("PlayButton");
    TapAndLook({"CreateCharacterButton", "EnterButton", "CreateWorldButton", "DifficultyButton"});
    Back(2);
    Look();
    TapAndLook({"DeleteButton"});
    RestartGame();
    RestartGame();
    ASSERT_TRUE(Sees("RateUsWindow"));
    Look();
}

TEST_P(Languages, TheWindowsOfTheGameAreReadable)
{
    EnterWorld();
    GameUI& ui = *GameUI::Instance();
    for (const ItemId id : {ItemId::Wood, ItemId::GoldenCoin, ItemId::DoubleJumpRingLegendary})
        GetPlayer().GetBackpack()->AddItem(ItemSet::GetItemClone(id), id == ItemId::GoldenCoin ? 9999 : 1,
                                           OriginOfItem::Generated);
    const ILivingCreature* guide =
        GetMain().GetSpawnManager().SpawnEntity(EntityId::Guide, GetPlayer().CurrentPosWorld(), false);
    TapAndLook({"TopRightSafeZone/OptionsButton", "MapButton"});
    Back();
    RunSeconds(1);
    TapAndLook({"BackpackButton(Clone)", "EquipmentToggle", "CraftToggle", "CraftItem_Workbench"});
    for (const ItemId id : ItemLists::AllItemIds()) {
        if (const ItemPtr item = ItemSet::GetItemClone(id)) {
            ExpectReadable("CraftingIngredientsWindow/Result", item->GetDescription(true, false));
            ExpectReadable("CraftingIngredientsWindow/Name", item->GetDescription(true, true));
            ExpectReadable("AlertText", item->GetDescription(true, true));
        }
    }
    Back();

    ui.ShowNPCWindow(*guide);
    Look();
    for (int draw = 0; draw < 300; ++draw)
        ExpectReadable("BG/Image/Text", Texts().GetTip());
    TapAndLook({"ShopButton", "ShopItem_Torch"});
    for (const ItemId id : ItemLists::AllItemIds()) {
        if (const ItemPtr item = ItemSet::GetItemClone(id))
            ExpectReadable("Ware/Description", item->GetDescription(true, true));
    }
    Tap("BackpackToggle");
    TapAndLook({"ShopItem_DoubleJumpRingLegendary", "SellButton"});
    Back();

    const Vector2i cell = GetPlayer().CurrentPosWorld() + Vector2i(3, 10);
    Fill(cell - Vector2i(2, 1), cell + Vector2i(2, -1), ItemId::Stone);
    ASSERT_TRUE(GetMain().GetBuildManager().Build(nullptr, MoveDirection::Right, cell,
                                                  TileSet::GetTile(ItemId::Chest_snow_1), true, true, true));
    ui.OpenChest(GetMain().GetTileEntityManager().GetChest(cell, ItemId::Chest_snow_1));
    Look();
    Back();

    QuestJournal& journal = *GetPlayer().GetQuestJournal();
    journal.RemoveQuest(journal.Quests().at(0));
    ui.ShowQuestJournal();
    Look();
    for (const EntityId id : EnumValues<EntityId>()) {
        if (id > EntityId::Player && id != EntityId::Item && id != EntityId::Projectile)
            ExpectReadable("QuestInfo/Header",
                           Texts().GetDescription(UIText::KillQuest) + " 10 " + Texts().GetDescription(id));
    }
    Back();
    ui.ShowRewardedVideoMenu();
    Look();
    Back();
    ui.ShowRewardWindow(100);
    Look();
    Tap("CollectButton");
    RunSeconds(4);
    ui.ShowDeathMenu();
    Look();
}

TEST_P(Languages, TheTutorialIsReadable)
{
    Tap("TutorialButton");
    ASSERT_TRUE(RunUntil([] { return Sees("Note/Description") && !GetMain().GetLoadingScreen().IsShown(); }));
    Look();
    for (const UIText key : EnumValues<UIText>()) {
        if ((key >= UIText::Tutorial0 && key <= UIText::CloseRecipeWindow) || key == UIText::LeavingZone)
            ExpectReadable("Note/Description", Texts().GetDescription(key));
    }

    // The note is flatter above the inventory.
    GameUI::Instance()->ProcessInventory();
    for (const UIText key : EnumValues<UIText>()) {
        if (key >= UIText::Tutorial13 && key <= UIText::CloseRecipeWindow && key != UIText::Tutorial35)
            ExpectReadable("ByInventory/DescriptionButton/Note/Description", Texts().GetDescription(key));
    }
}

INSTANTIATE_TEST_SUITE_P(, Languages, testing::ValuesIn(EnumValues<Language>()),
                         [](const auto& test) { return std::string(EnumName(test.param)); });

} // namespace
} // namespace Quorvale::Testing
