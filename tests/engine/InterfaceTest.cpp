/*
 * Runs the UI controls end to end: a sample layout is built from JSON, input is fed to it, frames
 * are run, and the outcome is read from recorded clicks, control values, rectangles or pixels. The
 * base fixture builds the layout for each test and subscribes to its buttons, so a test can tell
 * what was hit from the names in one list. Frames must run between feeding input and checking it,
 * while geometry can be read straight after a change. Two derived fixtures change just the
 * application options, one to draw offscreen and one for trying the controls by hand.
 */
#include "engine/graphics/Graphics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Toolkit.h"
#include "support/EngineTest.h"
#include "support/Hands.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Quorvale::Engine::Ui {
namespace {

using namespace Testing::Hands;
using testing::ElementsAre;
namespace Feed = Input::Feed;

// The names are what the tests look objects up by, and some numbers return in their checks: Scroll
// is inset 60 in a panel inset 40, so it ends 100 units from the screen's edge.
constexpr std::string_view Sampler = R"({"canvas": 0, "image": "", "color": "#406080", "children": [
  {"name": "Panel", "use": "Panel", "anchor": "fill", "inset": 40, "children": [
    {"name": "Tabs", "toggleGroup": {}, "anchor": "top-left", "pos": [60, -60], "size": [400, 88], "row": {"spacing": 12, "align": "left"}, "children": [
      {"name": "A", "use": "Tab", "click": false, "caption": "A", "toggle": {"mark": "Mark", "grouped": true, "on": true}},
      {"name": "B", "use": "Tab", "click": false, "caption": "Б"}]},
    {"name": "Go", "use": "Button", "click": false, "caption": "Go", "anchor": "top-left", "pos": [60, -170]},
    {"name": "Slider", "use": "Slider", "anchor": "top-left", "pos": [80, -270]},
    {"name": "Field", "use": "InputField", "anchor": "top-left", "pos": [60, -360], "size": [420, 80]},
    {"name": "Choice", "use": "Dropdown", "anchor": "top-left", "pos": [60, -460], "set": {"List": {"size": [0, 190]}}},
    {"name": "Scroll", "use": "ScrollList", "anchor": "right-edge", "inset": 60, "pos": [-60, 0], "size": [380, 0]}]}]})";

// One of each control. To try them by hand:
//     engine-tests --gtest_also_run_disabled_tests --gtest_filter='*OpensInAWindow'
class Interface : public Testing::EngineTest {
protected:
    // Derived fixtures pass their own options here, since the engine is started with them before
    // the layout is built.
    explicit Interface(ApplicationOptions options = {.headless = true}) : EngineTest(std::move(options))
    {
        root = &BuildLayoutFromText(Sampler, nullptr, UnusedKeys);
        for (int index = 0; index < 30; ++index) {
            // Clicks are recorded by object name, so every row needs one of its own, Row0 to
            // Row29.
            GameObject& row = BuildLayout("DropdownRow", &root->Child("Scroll/Grid"));
            row.SetName("Row" + std::to_string(index));
            Find<Text>(row, "Text").SetText(row.Name());
            row.SetActive(true);
        }
        Get<Dropdown>("Choice").SetOptions({"Oak", "Ash", "Thorn"});
        // This has to come after the rows are built, or their buttons would be missing from the
        // subscriptions and a click on a row would go unrecorded.
        for (Button* button : root->GetComponentsInChildren<Button>())
            button->Clicked.Subscribe(*root, [this, button] { clicks.push_back(button->GetGameObject().Name()); });
        root->SetActive(true);
        RunFrames(1);
    }

    // The path need not start at a direct child of the root: "Go" lies under Panel, and
    // "Row1/Text" deep inside the scroll list.
    template <class T>
    T& Get(std::string_view path)
    {
        return Find<T>(*root, path);
    }

    // Sampler uses a "click" key, which is declared to the builder here with nothing behind it. A
    // key the builder does not know makes it throw, as AFaultyLayoutIsRefused shows with "szie".
    static constexpr LayoutKey UnusedKeys[] = {{"click", nullptr}};
    // Not deleted by the fixture, and dangling once a test destroys the object, so nothing may go
    // through it after that.
    GameObject* root;
    std::vector<std::string> clicks;
};

// Four attempts must fail before one succeeds: pressed on the button but released 200 away,
// pressed away but released on it, tapped while not interactable, and pressed but cut short by
// ReleaseAll.
TEST_F(Interface, AButtonClicksOnlyWhenReleasedOverItAndInteractable)
{
    const Vector2 go = PlaceOf("Go");
    Drag(go, go + Vector2(0, 200));
    Drag(go + Vector2(0, 200), go);
    Get<Button>("Go").SetInteractable(false);
    Tap(go);
    Get<Button>("Go").SetInteractable(true);
    Feed::MouseMove(go);
    Feed::MouseDown(MouseButton::Left);
    RunFrames(1);
    Feed::ReleaseAll();
    RunFrames(2);
    EXPECT_THAT(clicks, ElementsAre());

    // Moving 30 sideways stays on the button, so the drag still counts as a click.
    Drag(go, go + Vector2(30, 0));
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(Interface, AClickMayDestroyItsOwnWindow)
{
    // The handler destroys the very object that owns its subscription, while Clicked is still
    // being raised.
    Get<Button>("Go").Clicked.Subscribe(*root, [&] { root->DestroyImmediate(); });
    // The place is taken once, beforehand, because the button no longer exists at the second tap.
    // That tap must hit nothing and leave a single entry.
    const Vector2 go = PlaceOf("Go");
    Tap(go);
    Tap(go);
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(Interface, TheOldToggleReportsOffBeforeTheNewOneReportsOn)
{
    std::vector<std::string> events;
    for (const std::string name : {"A", "B"})
        Get<Toggle>(name).ValueChanged.Subscribe(
            *root, [&events, name](bool on) { events.push_back(name + (on ? "+" : "-")); });

    // The first tap gives "A-", "B+". Tapping B again and setting it on again give nothing, since
    // the group keeps one toggle on and an unchanged value is not reported. Setting A gives "B-",
    // "A+", and with allowSwitchOff the last tap gives "A-", which leaves no mark showing.
    Tap("B");
    Tap("B");
    Get<Toggle>("B").SetIsOn(true);
    Get<Toggle>("A").SetIsOn(true);
    Get<ToggleGroup>("Tabs").allowSwitchOff = true;
    Tap("A");
    EXPECT_THAT(events, ElementsAre("A-", "B+", "B-", "A+", "A-"));
    EXPECT_FALSE(Sees("Mark"));
}

TEST_F(Interface, TwoFingersWorkTwoControlsAtOnce)
{
    const Rect track = Get<RectTransform>("Slider").ScreenRect();
    const Vector2 go = PlaceOf("Go");
    // The finger ids are neither consecutive nor zero, so the controls cannot rely on them being
    // indices.
    Feed::FingerDown(3, track.Center());
    Feed::FingerDown(5, go);
    RunFrames(1);
    EXPECT_NEAR(Get<Slider>("Slider").Value(), 0.5f, 0.01f);

    // The finger ends 100 beyond the track's far corner, and the value stops at 1. Finger 5 clicks
    // its button while finger 3 is still dragging.
    Feed::FingerMove(3, track.Max() + 100.0f);
    Feed::FingerUp(5);
    RunFrames(1);
    EXPECT_EQ(Get<Slider>("Slider").Value(), 1);
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(Interface, AListScrollsByDragWheelAndBarWithinItsContent)
{
    auto& bar = Get<Scrollbar>("Scroll/Scrollbar");
    const Vector2 row = PlaceOf("Row8");
    Drag(row, row + Vector2(0, 100));
    // The tolerance of 30 allows the list to trail the finger somewhat.
    EXPECT_NEAR(PlaceOf("Row8").y, row.y + 100, 30);
    EXPECT_THAT(clicks, ElementsAre()) << "a drag that scrolls is no click";

    Feed::MouseMove(row);
    // Far more than the content needs, so the list must stop at its end. The bar reads 0 there and
    // 1 at the start, which is why SetValue(1) below brings Row8 back to where it was.
    Feed::Wheel(-100);
    RunFrames(2);
    EXPECT_NEAR(bar.Value(), 0, 1e-3f);
    Tap("Row29");
    bar.SetValue(1);
    EXPECT_NEAR(PlaceOf("Row8").y, row.y, 0.01f);
    Tap("Row10");
    EXPECT_THAT(clicks, ElementsAre("Row29")) << "what is clipped away cannot be hit";

    // With its ScrollView disabled the list must ignore the same drag that moved it above.
    Get<ScrollView>("Scroll").SetEnabled(false);
    Drag(row, row + Vector2(0, 100));
    EXPECT_NEAR(PlaceOf("Row8").y, row.y, 0.01f);
}

TEST_F(Interface, AFieldEditsByCharactersAndGivesUpTheKeysWhenHidden)
{
    auto& field = Get<InputField>("Field");
    field.SetText("Suggestion");
    // Nothing has the focus yet, so this text must be lost.
    Type("unheard");
    Tap("Field");
    EXPECT_TRUE(Input::WantsText());
    // The first letter replaces the selected "Suggestion" and the tab is dropped, giving "Ёжикк".
    // Backspace leaves "Ёжик", Home and Delete leave "жик", and the last letter makes "Чжик".
    // These letters take two bytes each in UTF-8, so deleting by bytes would leave broken text.
    Type("Ёжи\tкк");
    Press(Key::Backspace);
    Press(Key::Home);
    Press(Key::Delete);
    Type("Ч");
    EXPECT_EQ(field.GetText(), "Чжик");

    // A panel that fades out keeps its objects active.
    Get<RectTransform>("Panel").animation.tint.a = 0;
    RunFrames(1);
    EXPECT_FALSE(Input::WantsText());
    Type("wasd");
    EXPECT_EQ(field.GetText(), "Чжик");

    // Made visible and focused again, so that this time deactivation is what ends the focus. No
    // frame runs before the check, so the keys must be given up at once.
    Get<RectTransform>("Panel").animation.tint.a = 1;
    field.Focus();
    root->SetActive(false);
    EXPECT_FALSE(Input::WantsText());
}

// Only a character that would show as a box is refused, and it leaves what was selected as it was.
TEST_F(Interface, AFieldRefusesWhatTheFontsLackAsItIsTyped)
{
    auto& field = Get<InputField>("Field");
    int refusals = 0;
    field.Refused.Subscribe(*root, [&refusals] { ++refusals; });
    Tap("Field");
    // Typed text, text kept, and number of refusals. The leaf and the fox are both dropped but
    // reported once, while the selector and the tab vanish without a report.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"\xF0\x9F\xA6\x8A", "Suggestion", 1},                 // a fox alone
        {"Wren \xF0\x9F\x8C\xBF\xF0\x9F\xA6\x8A", "Wren ", 1}, // a leaf and a fox after a name
        {"\xE2\x98\x85\xEF\xB8\x8F", "\xE2\x98\x85", 0},       // a star and the selector that asks for its emoji
        {"a\tb", "ab", 0},
    };
    for (const auto& [typed, kept, refused] : cases) {
        // The field keeps its focus from one case to the next, and setting the text leaves it
        // selected: "Wren " replaces "Suggestion" instead of joining it.
        field.SetText("Suggestion");
        refusals = 0;
        Type(typed);
        EXPECT_EQ(field.GetText(), kept) << typed;
        EXPECT_EQ(refusals, refused) << typed;
    }
}

TEST_F(Interface, ADropdownOpensAndTakesAChoice)
{
    // The first tap opens the list and the second picks index 2, counting from Oak at 0. The list
    // must then be closed, so Thorn is out of sight.
    Tap("Choice");
    Tap("Thorn");
    EXPECT_EQ(Get<Dropdown>("Choice").Value(), 2);
    EXPECT_FALSE(Sees("Thorn"));
}

TEST_F(Interface, ARaisedElementIsReachedThroughABlocker)
{
    // This canvas has order 2 and takes hits, so it covers the sampler at 0. Raised to 5, Go is
    // reachable, but Row1 stays covered, and so does Go once lowered. Of the four taps one gets
    // through.
    BuildLayoutFromText(R"({"canvas": 2, "hit": true})").SetActive(true);
    Tap("Go");
    Canvas::Raise(root->Child("Go"), 5, true);
    Tap("Go");
    Tap("Row1");
    Canvas::Lower(root->Child("Go"));
    Tap("Go");
    EXPECT_THAT(clicks, ElementsAre("Go"));
}

TEST_F(Interface, RectanglesFollowTheScreen)
{
    // Upright, 800 units fill the width.
    for (auto [width, height, scale] : {std::tuple{1066, 800, 1.0f}, {2340, 1200, 1.5f}, {533, 800, 533 / 800.0f}}) {
        // The shorter side counts as 800 units. At 2340 by 1200 the scale is 1.5, so the list ends
        // at 2340 - 150 = 2190 and measures 570 by 900. The rectangles are read without running a
        // frame.
        Screen::SetSize(width, height);
        const Rect list = Get<RectTransform>("Scroll").ScreenRect();
        EXPECT_NEAR(list.Max().x, static_cast<float>(width) - 100 * scale, 0.01f);
        EXPECT_NEAR(list.width, 380 * scale, 0.01f);
        EXPECT_NEAR(list.height, static_cast<float>(height) - 200 * scale, 0.01f);
    }

    auto& go = Get<RectTransform>("Go");
    const Vector2 before = go.ScreenRect().Center();
    // The new parent has another rectangle, so the element's own placement has to change for its
    // centre to stay put.
    go.SetParentKeepingPlace(root->Child("Scroll"));
    EXPECT_LT(glm::distance(go.ScreenRect().Center(), before), 0.01f);
}

TEST_F(Interface, AnElementMeasuresAgainstItsCurrentParentAndCanvas)
{
    GameObject& wide = GameObject::Create("Wide", root, false);
    RectTransform::Of(wide).sizeDelta = {300, 100};
    GameObject& narrow = GameObject::Create("Narrow", root, false);
    RectTransform::Of(narrow).sizeDelta = {100, 50};
    GameObject& filler = GameObject::Create("Filler", &wide, false);
    RectTransform& rect = RectTransform::Of(filler);
    // Anchors from 0 to 1 stretch the element over its parent, so its size is the parent's. It is
    // read right after every change below, with no frame in between, so a size remembered from an
    // earlier parent would show.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    EXPECT_EQ(rect.Size(), Vector2(300, 100));

    filler.SetParent(&narrow);
    EXPECT_EQ(rect.Size(), Vector2(100, 50));
    // Even one that was never awake is a root of its own once it has a canvas.
    Canvas& canvas = filler.AddComponent<Canvas>(Canvas::Space::Screen);
    // The canvas's own size is not spelled out: it must differ from the parent's and stay the same
    // when the parent changes. Removing the canvas ties the element to its parent again.
    const Vector2 ownSize = rect.Size();
    EXPECT_NE(ownSize, Vector2(100, 50));
    filler.SetParent(&wide);
    EXPECT_EQ(rect.Size(), ownSize);
    filler.SetParent(&narrow);
    filler.RemoveComponent(canvas);
    EXPECT_EQ(rect.Size(), Vector2(100, 50));
    RectTransform::Of(narrow).sizeDelta = {80, 40};
    EXPECT_EQ(rect.Size(), Vector2(80, 40));
}

TEST_F(Interface, EverythingLiesInTheSafeAreaAndATapThereReachesIt)
{
    Screen::SetSize(2532, 1170);
    // The checks show the order: low x, low y, high x, high y. The far edge in y is therefore 1170
    // - 30 = 1140, and in x 2532 - 0.
    Screen::SetSafeAreaInsets({132, 63, 0, 30});
    const Rect whole = RectTransform::Of(*root).ScreenRect();
    EXPECT_NEAR(whole.Min().x, 132, 0.01f);
    EXPECT_NEAR(whole.Min().y, 63, 0.01f);
    EXPECT_NEAR(whole.Max().x, 2532, 0.01f);
    EXPECT_NEAR(whole.Max().y, 1140, 0.01f);
    Tap(Get<RectTransform>("Go").ScreenRect().Center());
    EXPECT_THAT(clicks, ElementsAre("Go"));

    // Unlike the sampler's root, this filling image reaches the screen's real edges, 0 and 1170,
    // insets included.
    GameObject& shade =
        BuildLayoutFromText(R"({"canvas": 3, "children": [{"name": "Shade", "image": "", "anchor": "fill"}]})");
    shade.SetActive(true);
    const Rect covered = Find<RectTransform>(shade, "Shade").ScreenRect();
    EXPECT_NEAR(covered.Min().x, 0, 0.01f);
    EXPECT_NEAR(covered.Max().y, 1170, 0.01f);
    // Cleared so that the insets cannot carry over into a later test.
    Screen::SetSafeAreaInsets({});
}

TEST_F(Interface, AFaultyLayoutIsRefused)
{
    // In turn: a template that does not exist, a misspelt key, an unknown anchor, a reference to a
    // missing object, and JSON that breaks off.
    for (const char* layout : {R"({"use": "Nothing"})", R"({"szie": [1, 1]})", R"({"anchor": "middle"})",
                               R"({"slider": {"fill": "Absent"}})", "{"})
        EXPECT_THROW(BuildLayoutFromText(layout), std::runtime_error) << layout;
}

TEST_F(Interface, TextWrapsAtBlanksAndHyphensAndShrinksRatherThanSplitAWord)
{
    const TextStyle style{.size = 30};
    // The lines are a, b, an empty one and c: "\r\n" counts as one break, and an empty line counts
    // too.
    EXPECT_EQ(TextLayout::Make("a\r\nb\n\nc", style, {400, 400}).lineCount, 4);

    // Each word gets a line of its own, so there is no need to shrink and the size stays 30.
    const auto wrapped = TextLayout::Make("bramble bramble bramble", style, {150, 400});
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_EQ(wrapped.size, 30);

    // There is no blank or hyphen to break at, so the size gives way until the word fits on one
    // line.
    const auto shrunk = TextLayout::Make("Достопримечательность", style, {200, 400});
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_LE(shrunk.extent.x, 200);

    // A soft hyphen breaks a long word where it stands, and shows only there.
    const auto shown = [](const TextLayout& layout) {
        std::u32string characters;
        for (const TextLayout::Glyph& glyph : layout.glyphs)
            characters += glyph.character;
        return characters;
    };
    // Measured rather than fixed, so the test holds for whatever widths the font has. One unit
    // more lets the first half and its hyphen fit, but not the whole word.
    const float halfWithHyphen = TextLayout::Make("bramble-", style, {1000, 400}).extent.x;
    const auto broken = TextLayout::Make("bramble\u00ADbramble", style, {halfWithHyphen + 1, 400});
    EXPECT_EQ(broken.lineCount, 2);
    EXPECT_EQ(broken.size, 30);
    EXPECT_EQ(shown(broken), U"bramble-bramble");
    // With room to spare, the soft hyphen adds neither a glyph nor any width.
    const auto whole = TextLayout::Make("bramble\u00ADbramble", style, {1000, 400});
    EXPECT_EQ(whole.lineCount, 1);
    EXPECT_EQ(shown(whole), U"bramblebramble");
    EXPECT_EQ(whole.extent.x, TextLayout::Make("bramblebramble", style, {1000, 400}).extent.x);
}

// Still without a window, but drawn offscreen, so that there is a picture for Graphics::Screenshot
// to return.
struct InterfaceDrawn : Interface {
    InterfaceDrawn() : Interface({.headless = true, .offscreen = true}) {}
};

TEST_F(InterfaceDrawn, ShowsPanelAndLettersAndClipsTheList)
{
    RunSeconds(0.5f);
    const Engine::Image screen = Graphics::Screenshot();
    const auto pixel = [&](Vector2 point) { return screen.At(static_cast<int>(point.x), static_cast<int>(point.y)); };
    // Dark means a red value below 120. The root's own colour has 64 and would count, so the areas
    // measured must lie on the panel.
    const auto darkPixels = [&](const Rect& area) {
        int count = 0;
        for (int y = 0; y < static_cast<int>(area.height); ++y) {
            for (int x = 0; x < static_cast<int>(area.width); ++x)
                count += pixel(area.Min() + Vector2(x, y)).r < 120;
        }
        return count;
    };

    // The panel is inset by 40, so this corner shows the root's colour, #406080.
    EXPECT_EQ(pixel({5, 5}), (Color32{0x40, 0x60, 0x80}));
    EXPECT_GT(darkPixels(Get<RectTransform>("Row1/Text").ScreenRect()), 50);
    const Rect list = Get<RectTransform>("Scroll").ScreenRect();
    // A strip 12 high that ends 2 short of the list's edge. A row drawn past that edge would leave
    // dark pixels in it.
    EXPECT_EQ(darkPixels({list.x, list.y - 14, list.width - 40, 12}), 0);
}

// A window's letters are made over its first frames while it is held back, faded ones too, so that none is left for
// the frame that first shows it; and one whose words change while it shows is held again until the new ones are made.
TEST_F(InterfaceDrawn, AHeldCanvasShowsOnceItsLettersAreMade)
{
    Toolkit& toolkit = Toolkit::Instance();
    // A held canvas is left out of the toolkit's list, which is what the test goes by.
    const auto shown = [&](const GameObject& object) {
        return std::ranges::count(toolkit.Canvases(), object.GetComponent<Canvas>()) > 0;
    };
    // Switched on just around the sign's activation, so that the hold takes in this canvas and
    // leaves the sampler, already active, alone.
    toolkit.HoldNewCanvasesForGlyphs(true);
    GameObject& sign = BuildLayoutFromText(R"({"canvas": 5, "children": [
      {"name": "Words", "text": "The quick brown fox jumps over the lazy dog", "font": 40, "anchor": "fill"},
      {"name": "Faded", "text": "0123456789", "font": 40, "anchor": "bottom", "size": [600, 60]}]})",
                                           nullptr, UnusedKeys);
    Find<RectTransform>(sign, "Faded").animation.tint.a = 0;
    sign.SetActive(true);
    toolkit.HoldNewCanvasesForGlyphs(false);
    RunFrames(1);
    EXPECT_FALSE(shown(sign));
    EXPECT_TRUE(shown(*root)); // shown before the hold

    // Starts at 1 for the frame already run. The limit of 100 makes a canvas that never appears
    // fail the test instead of hanging it.
    int frames = 1;
    for (; !shown(sign) && frames < 100; ++frames)
        RunFrames(1);
    EXPECT_GT(frames, 2);
    ASSERT_TRUE(shown(sign));
    // Glyphs are looked up by size in pixels, so the font size of 40 units has to be scaled and
    // rounded; at 1.5 pixels per unit it would be 60.
    const int pixelSize = static_cast<int>(std::lround(40 * sign.GetComponent<Canvas>()->PixelsPerUnit()));
    // T, q and z come from the visible words, 0 and 9 from the faded ones.
    for (const char32_t letter : std::u32string_view(U"Tqz09"))
        EXPECT_TRUE(toolkit.Glyphs().Has(letter, pixelSize, 0)) << static_cast<int>(letter);

    // Apart from T, these capitals did not occur in the first text, so there are new glyphs to
    // wait for.
    Find<Text>(sign, "Words").SetText("JACKDAWS LOVE MY BIG SPHINX OF QUARTZ");
    toolkit.HoldForGlyphs(*sign.GetComponent<Canvas>());
    RunFrames(1);
    EXPECT_FALSE(shown(sign));
    for (int more = 0; !shown(sign) && more < 100; ++more)
        RunFrames(1);
    EXPECT_TRUE(shown(sign));
    EXPECT_TRUE(toolkit.Glyphs().Has(U'J', pixelSize, 0));
}

// Does not ask for headless, unlike the other fixtures, and gives the window a title.
struct InterfaceByHand : Interface {
    InterfaceByHand() : Interface({.title = "Interface sampler"}) {}
};

// GoogleTest skips names that begin with DISABLED_ unless told otherwise, which keeps this endless
// loop out of ordinary runs.
TEST_F(InterfaceByHand, DISABLED_OpensInAWindow)
{
    Get<Button>("Go").Clicked.Subscribe(*root, [&] { Get<Text>("Go/Text").SetText(std::to_string(clicks.size())); });
    while (!application->QuitRequested()) {
        application->Step();
        // Without the pause the loop would take up a whole core; 16 ms holds it to about 60 steps
        // a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

} // namespace
} // namespace Quorvale::Engine::Ui
