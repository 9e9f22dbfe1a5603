#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/files/SaveStatus.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toolkit.h"
#include "entities/LivingCreature.h"
#include "items/IBackpack.h"
#include "items/ItemLists.h"
#include "items/tile_entities/TileEntityManager.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayerClient.h"
#include "progression/quests/QuestJournal.h"
#include "progression/tutorial/MonkeyProtector.h"
#include "progression/tutorial/TutorialArrow.h"
#include "progression/tutorial/TutorialController.h"
#include "rendering/CameraController.h"
#include "rendering/MagnifyGlass.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/GameUI.h"
#include "ui/IFloatingTextManager.h"
#include "ui/ILoadingScreen.h"
#include "ui/floating/FloatingCombatText.h"
#include "ui/framework/Toast.h"
#include "ui/localization/LocalizationController.h"
#include "ui/slots/SelectedItemViewer.h"
#include "world/IBuildManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <ranges>

namespace Quorvale::Testing {
namespace {

using namespace Hands;
using Engine::Key;

// A screen to try the windows on. A phone's pixels are smaller than a desktop's, by `density`.
struct Screen {
    int width;
    int height;
    float density = 1; // device pixels to a CSS pixel
};

constexpr Screen Screens[] = {
    {1024, 768}, {1280, 720}, {2340, 1080}, {2560, 1080}, {2532, 1170, 3}, // a phone in landscape, 844 x 390 CSS pixels
};

std::string PrintToString(const std::tuple<Language, Screen>& param)
{
    const auto& [language, screen] = param;
    return fmt::format("{}_{}x{}", EnumName(language), screen.width, screen.height);
}

// Labels shrink until they fit. This walks through the windows on each screen and in each language, and finds labels
// that end up too small, elements that leave the screen and touch targets too small for a finger. With
// BRAMBLECOT_SEEN naming a folder, each look leaves a picture of the screen there.
class Windows : public MenuTest, public testing::WithParamInterface<std::tuple<Language, Screen>> {
protected:
    static constexpr float SmallestSize = 17; // units: 15 pixels on a screen 720 high
    static constexpr float SmallestShare = 0.7f;
    static constexpr float SmallestTouch = 44; // CSS pixels: 7 mm

    Windows()
        : MenuTest({.width = std::get<Screen>(GetParam()).width,
                    .height = std::get<Screen>(GetParam()).height,
                    .headless = true,
                    .offscreen = std::getenv("BRAMBLECOT_SEEN") != nullptr})
    {
        Texts().ChangeLanguage(std::get<Language>(GetParam()));
    }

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

    // What shows of every graphic lies on the screen, and a finger anywhere within half the smallest touch of a
    // target's middle reaches that target and no other, unless a window covers it. What a target draws, the pictures
    // of the control and its parts together, is no smaller than the touch either, so that the eye finds it.
    void ExpectOnScreenAndWithinReach() const
    {
        const Screen screen = std::get<Screen>(GetParam());
        const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        constexpr float Slack = 0.5f; // pixels
        const auto& places = Ui::DrawList(Ui::Toolkit::Instance().Canvases(), Ui::DrawList::Purpose::Pointing).Places();
        const auto addTo = [](std::map<Ui::PointerHandler*, Rect>& rects, Ui::PointerHandler* target,
                              const Rect& rect) {
            auto [place, added] = rects.try_emplace(target, rect);
            place->second =
                Rect::FromMinMax(glm::min(place->second.Min(), rect.Min()), glm::max(place->second.Max(), rect.Max()));
        };
        std::map<Ui::PointerHandler*, Rect> targets;
        std::map<Ui::PointerHandler*, Rect> drawn;
        for (const auto& [graphic, box, reach, clip, takesPointers] : places) {
            const Rect shown = clip ? box.Intersection(*clip) : box;
            const Engine::GameObject& object = graphic->GetGameObject();
            const auto* label = dynamic_cast<const Ui::Text*>(graphic);
            if (shown.IsEmpty() || shown.Intersection(whole) == whole || (label && label->GetText().empty()))
                continue; // a shade may reach past the screen, and an empty label shows nothing
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(shown.Min(), whole.Min() - Slack)) &&
                        glm::all(glm::lessThanEqual(shown.Max(), whole.Max() + Slack)))
                << object.Path() << " leaves the screen: " << Describe(shown);
            Ui::PointerHandler* target = shown == box ? TargetOf(object) : nullptr;
            if (target && takesPointers)
                addTo(targets, target, reach);
            if (target && (dynamic_cast<const Ui::Image*>(graphic) || dynamic_cast<const Ui::RawImage*>(graphic)))
                addTo(drawn, target, box);
        }
        const float finger = SmallestTouch * screen.density / 2 - Slack;
        const Ui::EventSystem& events = Ui::Toolkit::Instance().Events();
        for (const auto& [target, box] : targets) {
            if (events.HandlerAt(box.Center()) != target)
                continue; // behind a window
            if (const auto art = drawn.find(target); art != drawn.end()) {
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(art->second.Size(), Vector2(finger * 2))))
                    << target->GetGameObject().Path() << " is drawn " << art->second.width / screen.density << " x "
                    << art->second.height / screen.density << " CSS pixels: " << Describe(art->second);
            }
            for (const Vector2& step :
                 {Vector2(finger, 0), Vector2(-finger, 0), Vector2(0, finger), Vector2(0, -finger)})
                EXPECT_EQ(events.HandlerAt(box.Center() + step), target)
                    << target->GetGameObject().Path() << " is out of reach " << step.x << ", " << step.y
                    << " pixels from the middle of " << Describe(box);
        }
    }

    static std::string Describe(const Rect& rect)
    {
        return fmt::format("{:.0f}, {:.0f} to {:.0f}, {:.0f}", rect.x, rect.y, rect.Max().x, rect.Max().y);
    }

    // A control that a finger presses. A list scrolls under the finger, and its bar only shows where it stands.
    static Ui::PointerHandler* TargetOf(const Engine::GameObject& object)
    {
        for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
            for (const auto& component : at->Components()) {
                auto* handler = dynamic_cast<Ui::PointerHandler*>(component.get());
                if (handler && handler->IsActiveAndEnabled() && handler->TakesPresses())
                    return dynamic_cast<Ui::Scrollbar*>(handler) ? nullptr : handler;
            }
        }
        return nullptr;
    }

    void Look()
    {
        SCOPED_TRACE(fmt::format("look {}", ++_looks));
        RunSeconds(0.5f);
        for (const Ui::Text* label : Engine::FindObjectsOfType<Ui::Text>())
            ExpectReadable(*label);
        ExpectOnScreenAndWithinReach();
        if (const char* folder = std::getenv("BRAMBLECOT_SEEN"))
            Engine::Graphics::Screenshot().SavePng(fmt::format("{}/{}-{:02}.png", folder, PictureName(), _looks));
    }

    static std::string PictureName()
    {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test.name();
        std::ranges::replace(name, '/', '-');
        return name;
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

private:
    int _looks = 0;
};

TEST_P(Windows, TheMenusAreReadable)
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
    TapAndLook({"CreateCharacterButton"});
    Tap("InputField");
    Type("\xF0\x9F\xA6\x8A"); // a fox, which the fonts lack, and the word why it is refused
    Look();
    TapAndLook({"EnterButton", "CreateWorldButton", "DifficultyButton"});
    Back(2);
    Look();
    TapAndLook({"DeleteButton"});
    RestartGame();
    RestartGame();
    ASSERT_TRUE(Sees("RateUsWindow"));
    Look();
}

TEST_P(Windows, TheWindowsOfTheGameAreReadable)
{
    EnterWorld();
    GameUI& ui = *GameUI::Instance();
    for (const ItemId id : {ItemId::Wood, ItemId::GoldenCoin, ItemId::DoubleJumpRingLegendary})
        GetPlayer().GetBackpack()->AddItem(ItemSet::GetItemClone(id), id == ItemId::GoldenCoin ? 9999 : 1,
                                           OriginOfItem::Generated);
    const ILivingCreature* guide =
        GetMain().GetSpawnManager().SpawnEntity(EntityId::Guide, GetPlayer().CurrentPosWorld(), false);
    Look(); // the HUD
    Engine::SaveStatus::Report(Engine::SaveStatus::State::Refused);
    Look(); // and the notice of a save that failed
    ExpectReadable("SaveNotice/Toast/Card/Text", Texts().GetDescription(UIText::NotSavedNoRoom));
    Engine::SaveStatus::Report(Engine::SaveStatus::State::Kept);
    RunSeconds(Toast::Seconds * 2 + 1);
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

TEST_P(Windows, TheTutorialIsReadable)
{
    Tap("TutorialButton");
    ASSERT_TRUE(RunUntil([] { return Sees("Note/Description") && !GetMain().GetLoadingScreen().IsShown(); }));
    Look();
    // Longer than any language's word for it so far.
    ExpectReadable("SkipTutorialButton/Text", "Überspringen");
    for (const UIText key : EnumValues<UIText>()) {
        if ((key >= UIText::Tutorial0 && key <= UIText::CloseRecipeWindow) || key == UIText::LeavingZone ||
            (key >= UIText::Tutorial0Desktop && key <= UIText::TapHereSwapFurnace))
            ExpectReadable("Note/Description", Texts().GetDescription(key));
    }

    // The note is flatter beside the inventory.
    GameUI::Instance()->ProcessInventory();
    for (const UIText key : EnumValues<UIText>()) {
        if ((key >= UIText::Tutorial13 && key <= UIText::CloseRecipeWindow && key != UIText::Tutorial35) ||
            (key >= UIText::TapHereWoodenPlatform && key <= UIText::TapHereSwapFurnace))
            ExpectReadable("DescriptionButton/Note/Description", Texts().GetDescription(key));
    }
}

// What the tutorial lays over the game, and what it must leave in view.
struct Overlay {
    std::vector<std::pair<std::string, Rect>> pieces;   // the note, the skip buttons and the arrow
    std::vector<std::pair<std::string, Rect>> controls; // and labels, in front of any window's shade
};

bool IsTutorials(const Engine::GameObject& object)
{
    for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
        if (at->Name() == "Tutorial(Clone)" || at->Name() == "SkipTutorialButton")
            return true;
    }
    return false;
}

bool Overlap(const Rect& a, const Rect& b)
{
    constexpr float Slack = 1; // pixels
    const Rect both = a.Intersection(b);
    return both.width > Slack && both.height > Slack;
}

// The tutorial's note, its skip buttons and its arrow keep clear of each other, of every control and label in front
// of the windows' shade (the arrow's target too, which it points at but never covers) and of the magnifier.
class TutorialOverlay : public Windows {
protected:
    static TutorialController& Tutorial() { return *GetPlayer().GetTutorialController(); }

    static Overlay Collect()
    {
        Overlay overlay;
        const Screen screen = std::get<Screen>(GetParam());
        const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const auto places = Ui::DrawList(Ui::Toolkit::Instance().Canvases(), Ui::DrawList::Purpose::Pointing).Places();
        std::map<Ui::PointerHandler*, Rect> drawn;
        for (const auto& [graphic, box, reach, clip, takesPointers] : places) {
            const Rect shown = clip ? box.Intersection(*clip) : box;
            const Engine::GameObject& object = graphic->GetGameObject();
            const auto* label = dynamic_cast<const Ui::Text*>(graphic);
            if (shown.IsEmpty() || (label && label->GetText().empty()))
                continue;
            if (shown.Intersection(whole) == whole && !IsTutorials(object)) {
                overlay.controls.clear(); // a shade: what lies behind it is out of play
                continue;
            }
            const bool pointer = object.Path().find("/Arrow/") != std::string::npos;
            const bool piece = pointer || object.Name() == "Note" || object.Path().find("Skip") != std::string::npos;
            if (IsTutorials(object)) {
                if (piece && shown.Intersection(whole) != whole)
                    overlay.pieces.emplace_back(object.Path(), shown);
                continue;
            }
            const bool picture = dynamic_cast<const Ui::Image*>(graphic) || dynamic_cast<const Ui::RawImage*>(graphic);
            if (label || (picture && TargetOf(object)))
                overlay.controls.emplace_back(object.Path(), shown);
        }
        return overlay;
    }

    static void ExpectClear(const Overlay& overlay)
    {
        for (auto piece = overlay.pieces.begin(); piece != overlay.pieces.end(); ++piece) {
            for (const auto& [path, rect] : overlay.controls)
                EXPECT_FALSE(Overlap(piece->second, rect)) << piece->first << " at " << Describe(piece->second)
                                                           << " covers " << path << " at " << Describe(rect);
            for (auto other = std::next(piece); other != overlay.pieces.end(); ++other) {
                const bool samePiece = piece->first.substr(0, piece->first.rfind('/')) ==
                                           other->first.substr(0, other->first.rfind('/')) ||
                                       other->first.starts_with(piece->first) || piece->first.starts_with(other->first);
                EXPECT_TRUE(samePiece || !Overlap(piece->second, other->second))
                    << piece->first << " at " << Describe(piece->second) << " covers " << other->first << " at "
                    << Describe(other->second);
            }
        }
    }

    // The magnifier stands beside a finger that digs at the top of the world, from one side of the screen to the other.
    void ExpectLensClear(const Overlay& overlay)
    {
        MagnifyGlass* lens = Engine::FindObjectOfType<MagnifyGlass>();
        ASSERT_NE(lens, nullptr);
        lens->Enable();
        const Vector2 screen = Engine::Screen::Size();
        for (const float across : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            lens->SetPosition(Engine::Camera::Main()->ScreenToWorldPoint(screen * Vector2(across, 0.7f)));
            RunFrames(1);
            const Engine::PixelRect square = lens->Lens().GetPixelRect();
            const Rect seen{static_cast<float>(square.x), static_cast<float>(square.y),
                            static_cast<float>(square.width), static_cast<float>(square.height)};
            for (const auto& [path, rect] : overlay.pieces)
                EXPECT_FALSE(Overlap(seen, rect)) << "the magnifier at " << Describe(seen) << " for a finger " << across
                                                  << " of the way across covers " << path;
        }
        lens->Disable();
    }

    // Points the arrow at a control, as a step of the tutorial would.
    void PointAt(TutorialUITarget target)
    {
        SCOPED_TRACE(EnumName(target));
        const std::optional<UITargetData> found = Tutorial().FindTarget(target);
        ASSERT_TRUE(found && found->rect) << EnumName(target);
        PointAt(*found);
    }

    void PointAt(const UITargetData& target)
    {
        Tutorial().Arrow().SetUITarget(target.rect, target.pivot, TargetState::None);
        Tutorial().Arrow().Enable();
        Look();
        ExpectClear(Collect());
    }

    // The first lesson over the world, and the arrow on each control of the HUD that a lesson points at.
    void LookOverTheWorld()
    {
        Tap("TutorialButton");
        ASSERT_TRUE(RunUntil([] { return Sees("Note/Description") && !GetMain().GetLoadingScreen().IsShown(); }));
        Look();
        ExpectClear(Collect());
        for (const TutorialUITarget target :
             {TutorialUITarget::LeftJoystick, TutorialUITarget::RightJoystick, TutorialUITarget::InventoryButton})
            PointAt(target);
        Tutorial().Arrow().Disable();
        RunFrames(1);
        ExpectLensClear(Collect());
    }
};

TEST_P(TutorialOverlay, TheTutorialKeepsClearOfTheControls)
{
    LookOverTheWorld();
    GameUI::Instance()->ProcessInventory();
    for (const TutorialUITarget target :
         {TutorialUITarget::DescriptionButton, TutorialUITarget::InventoryTab, TutorialUITarget::CraftTab,
          TutorialUITarget::EquipmentTab, TutorialUITarget::CloseInventoryButton, TutorialUITarget::SwapToggle})
        PointAt(target);
    Tutorial().Protector().DisableProtection();
    Tap("CraftToggle");
    for (const TutorialUITarget target : {TutorialUITarget::CraftButton, TutorialUITarget::EquipmentCategoryTab})
        PointAt(target);
}

// A phone held upright, and a tablet.
constexpr Screen Upright[] = {{1170, 2532, 3}, {1640, 2360, 2}};

class UprightScreen : public TutorialOverlay {};

// Upright, the menu fills the screen, every control of the menu, the HUD and the inventory stays a finger wide, the
// sticks keep clear of the hotbar, and the tutorial's note keeps clear of them all. The windows' own tests run upright
// too.
TEST_P(UprightScreen, TheMenuTheHudAndTheTutorialKeepAFingersWidth)
{
    Look();
    LookOverTheWorld();
    const Rect hotbar = Ui::RectTransform::Of(*Engine::GameObject::Find("HotbarViewer")).ScreenRect();
    for (const char* stick : {"MovementJoystick/Base", "DigJoystick/Base"})
        EXPECT_TRUE(Ui::RectTransform::Of(*Engine::GameObject::Find(stick)).ScreenRect().Intersection(hotbar).IsEmpty())
            << stick << " lies on the hotbar";

    // The inventory stands upright, with the note and the skip button below it.
    GameUI::Instance()->ProcessInventory();
    Look();
    ExpectClear(Collect());

    // Turned on its side, the tabs stand in a column beside the grid again; turned back, in a row above it.
    const auto tab = [](const char* name) {
        return Ui::RectTransform::Of(*Engine::GameObject::Find(fmt::format("LeftPanel/{}", name)))
            .ScreenRect()
            .Center();
    };
    const Screen screen = std::get<Screen>(GetParam());
    Engine::Screen::SetSize(screen.height, screen.width);
    RunFrames(2);
    EXPECT_FLOAT_EQ(tab("BackpackToggle").x, tab("ShopToggle").x);
    EXPECT_GT(tab("BackpackToggle").y, tab("ShopToggle").y);
    Engine::Screen::SetSize(screen.width, screen.height);
    Look();
    EXPECT_FLOAT_EQ(tab("BackpackToggle").y, tab("ShopToggle").y);
    EXPECT_LT(tab("BackpackToggle").x, tab("ShopToggle").x);
    ExpectClear(Collect());
}

// What shows beside a finger, and what floats up from the player, keeps clear of the finger and stays on the screen.
class Touched : public Windows {
protected:
    static Rect Shown(const char* path) { return Ui::RectTransform::Of(*Engine::GameObject::Find(path)).ScreenRect(); }

    static Rect ScreenRectOf(const Engine::PixelRect& square)
    {
        return {static_cast<float>(square.x), static_cast<float>(square.y), static_cast<float>(square.width),
                static_cast<float>(square.height)};
    }

    static Rect Whole()
    {
        const Vector2 screen = Engine::Screen::Size();
        return {0, 0, screen.x, screen.y};
    }

    static void ExpectOnScreen(const Rect& rect, std::string_view what)
    {
        constexpr float Slack = 0.5f; // pixels
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(rect.Min(), Whole().Min() - Slack)) &&
                    glm::all(glm::lessThanEqual(rect.Max(), Whole().Max() + Slack)))
            << what << " leaves the screen: " << Describe(rect);
    }
};

// A full grid of recipes, tapped in its first and its last row.
TEST_P(Touched, TheTooltipKeepsOffTheTappedCell)
{
    EnterWorld();
    GetPlayer().GetBackpack()->AddItem(ItemSet::GetItemClone(ItemId::Wood), 999, OriginOfItem::Generated);
    Tap("BackpackButton(Clone)");
    Tap("CraftToggle");
    std::vector<Engine::GameObject*> cells;
    for (Engine::GameObject* cell : Engine::FindObjectsOfType<SelectedItemViewer>() |
                                        std::views::transform([](auto* viewer) { return &viewer->GetGameObject(); }))
        if (cell->Name().starts_with("CraftItem_") && cell->ActiveInHierarchy())
            cells.push_back(cell);
    ASSERT_FALSE(cells.empty());
    const auto height = [](Engine::GameObject* cell) { return Ui::RectTransform::Of(*cell).ScreenRect().y; };
    const auto [lowest, highest] = std::ranges::minmax_element(cells, {}, height);
    for (Engine::GameObject* cell : {*highest, *lowest}) {
        const Rect touched = Ui::RectTransform::Of(*cell).ScreenRect();
        Tap(touched.Center());
        Look();
        const Rect tooltip = Shown("AlertTextBack");
        ExpectOnScreen(tooltip, "the tooltip");
        EXPECT_TRUE(tooltip.Intersection(touched).IsEmpty())
            << "the tooltip at " << Describe(tooltip) << " covers " << cell->Name() << " at " << Describe(touched);
    }
}

// Digging at the top of the screen, from one side to the other, at the widest view and the narrowest, the lens keeps
// off the finger and the player, and its frame stays whole on the screen.
TEST_P(Touched, TheMagnifierKeepsOffTheFingerAndThePlayerAtTheTopOfTheScreen)
{
    EnterWorld();
    MagnifyGlass& lens = *Engine::FindObjectOfType<MagnifyGlass>();
    lens.Enable();
    CameraController& camera = *GetPlayer().GetCameraController();
    for (const float pinch : {10000.0f, -10000.0f}) {
        camera.PinchZoom(pinch, false);
        camera.PinchZoom(0, true);
        RunFrames(2);
        const Engine::Camera& view = camera.Cam();
        const Bounds body = GetPlayer().GetBounds();
        const Rect player = Rect::FromMinMax(view.WorldToScreenPoint(body.Min()), view.WorldToScreenPoint(body.Max()));
        const Vector2 screen = Engine::Screen::Size();
        const float border = 0.1f * screen.y / (2 * camera.CurrentCamSize()); // half the frame's width
        for (const float across : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            const Vector2 finger = screen * Vector2(across, 0.95f);
            lens.SetPosition(view.ScreenToWorldPoint(finger));
            RunFrames(1);
            const Rect seen = ScreenRectOf(lens.Lens().GetPixelRect());
            ExpectOnScreen({seen.x - border, seen.y - border, seen.width + 2 * border, seen.height + 2 * border},
                           "the lens's frame");
            const Rect fingertip{finger.x - 1, finger.y - 1, 2, 2};
            EXPECT_TRUE(seen.Intersection(fingertip).IsEmpty())
                << "the lens at " << Describe(seen) << " covers the finger";
            EXPECT_TRUE(seen.Intersection(player).IsEmpty())
                << "the lens at " << Describe(seen) << " covers the player at " << Describe(player);
        }
        Look();
    }
}

// Three pick-ups at once come to rest apart and in view, at the widest and at the narrowest view.
TEST_P(Touched, LabelsOfThreePickUpsStayApartAndOnTheScreen)
{
    EnterWorld();
    CameraController& camera = *GetPlayer().GetCameraController();
    for (const float pinch : {10000.0f, -10000.0f}) {
        camera.PinchZoom(pinch, false);
        camera.PinchZoom(0, true);
        RunSeconds(2.5f);
        IFloatingTextManager& texts = GetMain().GetFloatingTextManager();
        for (const ItemId id : {ItemId::Wood, ItemId::Fat, ItemId::CopperOre})
            texts.ShowFloatingDropText(*ItemSet::GetItemClone(id), GetPlayer().GetBounds().center, Color{1, 1, 1, 1});
        RunSeconds(1.4f);
        Look(); // and half a second more, when they are at rest and about to go
        std::vector<Rect> rests;
        for (const FloatingCombatText* label : Engine::FindObjectsOfType<FloatingCombatText>()) {
            const auto& text = Ui::Find<Ui::Text>(label->GetGameObject(), "FloatingText");
            if (text.GetText().empty())
                continue;
            // Where it comes to rest: by the drift's rule it stops within a third of a tile of there.
            const float pixelsPerTile = Engine::Screen::Size().y / (2 * camera.CurrentCamSize());
            const Rect rest = label->Rest();
            const Engine::Camera& view = camera.Cam();
            const Rect rect =
                Rect::FromMinMax(view.WorldToScreenPoint(rest.Min()), view.WorldToScreenPoint(rest.Max()));
            EXPECT_LT(glm::distance(label->GetGameObject().Position(), rest.Center()), 0.33f) << text.GetText();
            ExpectOnScreen(rect, text.GetText());
            EXPECT_GE(text.Lines().size * label->Scale() / 32 * pixelsPerTile,
                      SmallestSize * Ui::Canvas::ScreenPixelsPerUnit() - 0.5f)
                << text.GetText() << " is small";
            for (const Rect& other : rests)
                EXPECT_TRUE(rect.Intersection(other).IsEmpty())
                    << text.GetText() << " at " << Describe(rect) << " overlaps another at " << Describe(other);
            rests.push_back(rect);
        }
        EXPECT_EQ(rests.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(, Touched,
                         testing::Combine(testing::Values(Language::English),
                                          testing::ValuesIn(std::array{Screens[0], Screens[1], Screens[2], Screens[3],
                                                                       Screens[4], Upright[0]})),
                         [](const auto& test) { return PrintToString(test.param); });

INSTANTIATE_TEST_SUITE_P(, UprightScreen,
                         testing::Combine(testing::Values(Language::English, Language::German),
                                          testing::ValuesIn(Upright)),
                         [](const auto& test) { return PrintToString(test.param); });

INSTANTIATE_TEST_SUITE_P(, TutorialOverlay,
                         testing::Combine(testing::Values(Language::English, Language::German),
                                          testing::ValuesIn(Screens)),
                         [](const auto& test) { return PrintToString(test.param); });

INSTANTIATE_TEST_SUITE_P(, Windows,
                         testing::Combine(testing::ValuesIn(EnumValues<Language>()), testing::ValuesIn(Screens)),
                         [](const auto& test) { return PrintToString(test.param); });

INSTANTIATE_TEST_SUITE_P(Upright, Windows,
                         testing::Combine(testing::ValuesIn(EnumValues<Language>()), testing::ValuesIn(Upright)),
                         [](const auto& test) { return PrintToString(test.param); });

} // namespace
} // namespace Quorvale::Testing
