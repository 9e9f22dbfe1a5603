/*
 * Drives the world map in a running game and checks which areas count as explored, how they are
 * painted, and how the window opens, zooms, pans, fades and closes. Tests either simulate keys,
 * taps, drags and wheel notches or call the map directly, and mostly run frames afterwards so that
 * effects can settle. Results are read back from the map's record, the pixels of its two textures
 * and the transform of the Content element. Steps within a test build on the state left by earlier
 * ones.
 */
#include "ui/map/WorldMap.h"

#include "catalogue/TileSettings.h"
#include "core/IFrameEvents.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "rendering/CameraController.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/GameUI.h"
#include "ui/map/WorldMapWindow.h"

namespace Quorvale::Testing {
namespace {

namespace Feed = Engine::Input::Feed;

constexpr Color32 Black{0, 0, 0, 255};
constexpr Color32 Sky{0, 150, 255, 255};

class Map : public GameTest {
protected:
    static constexpr Vector2i Home{2112, 928};

    static WorldMap& Explored() { return *GetPlayer().GetWorldMap(); }
    static WorldMapWindow& Window() { return GameUI::Instance()->GetWorldMapWindow(); }
    static Engine::GameObject& Part(std::string_view name) { return Window().GetGameObject().Child(name); }
    static float Scale() { return Part("Content").LocalScale().x; }
    static Vector2 Position() { return Ui::RectTransform::Of(Part("Content")).anchoredPosition; }

    // Matches the exact stored position, so pass a chunklet's origin. A chunklet recorded twice
    // also yields false.
    static bool Knows(Vector2i chunklet)
    {
        return std::ranges::count(Explored().ToRecord().chunklets, chunklet, &MapData::position) == 1;
    }

    // The picture is split between two textures at the middle column, hence the modulo: with a
    // half of 2000, cell 2010 is column 10 of Right.
    static Color32 PixelAt(Vector2i cell)
    {
        const int half = GetWorld().Size().x / 2;
        return Part(cell.x < half ? "Left" : "Right")
            .RequireComponent<Ui::RawImage>()
            .texture->Pixels()
            .At(cell.x % half, cell.y);
    }

    void OpenFromMenu()
    {
        Hands::Press(Engine::Key::Escape);
        Hands::Tap("MapButton");
        RunSeconds(0.3f);
    }

    // The sign gives the direction and the size the number of notches. Frames run between notches
    // so that each arrives as separate input, and the final wait lets the zoom finish.
    void Roll(int notches)
    {
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            Feed::Wheel(notches > 0 ? 1 : -1);
            RunFrames(6);
        }
        RunSeconds(0.5f);
    }
};

TEST_F(Map, DiscoversAroundAndAheadOfThePlayerAndRemembersIt)
{
    const Vector2i start = GetPlayer().CurrentPosChunklet();
    EXPECT_EQ(Explored().ToRecord().chunklets.size(), 9u);
    // Changing a tile further ahead must not by itself mark its chunklet as explored.
    Fill(Spawn + Vector2i(70, 5), Spawn + Vector2i(70, 5), ItemId::Stone);
    RunFrames(3);
    EXPECT_FALSE(Knows(start + Vector2i(64, 0)));

    // Moving 32 cells shifts the three-by-three block by one chunklet, so its leading column
    // becomes 32 + 32 = 64 from the start.
    GetPlayer().SetTrPosition(GetPlayer().TrPosition() + Vector2(32, 0));
    RunFrames(2);
    for (int y : {-32, 0, 32})
        EXPECT_TRUE(Knows(start + Vector2i(64, y)));

    Explored().Load(
        {.chunklets =
             {{.position = {-32, 0}}, {.position = {4192, 0}}, {.position = {0, 1184}}, {.position = {4170, 1160}}},
         .markers = {{MiniMapPointType::PlayerTomb, Home, true}, {MiniMapPointType::MegaSlime, Home, true}}});
    // Removes one of the two markers just loaded, so the reload must keep the tomb and not bring
    // the slime back.
    Explored().OnMinimapPointUpdated(MiniMapPointType::MegaSlime, Home, false);
    LeaveWorld();
    EnterWorld();
    const ExploredMapRecord read = Explored().ToRecord();
    EXPECT_EQ(read.chunklets.size(), 12u);
    EXPECT_EQ(std::ranges::count(read.markers, MiniMapPointType::PlayerTomb, &MapData::pointType), 1);
    EXPECT_EQ(std::ranges::count(read.markers, MiniMapPointType::MegaSlime, &MapData::pointType), 0);
}

TEST_F(Map, PaintsTilesInTheirLightAndFarColumnsFromTheirFiles)
{
    const Vector2i block = Spawn + Vector2i(-22, 12); // left of the middle of the world, in a column that crosses it
    Fill(block, block, ItemId::GoldBrick);
    Explored().AddChunklet({320, 1120}, false, false);
    RunSeconds(0.5f);
    OpenFromMenu();

    EXPECT_EQ(PixelAt(block), MapPainter::ColorOf(GetWorld().GetTileData(block), GetWorld().GetLightData(block)));
    // Without this, the comparison above would also pass if both colours were black.
    EXPECT_NE(PixelAt(block), Black);
    EXPECT_EQ(PixelAt(Spawn + Vector2i(0, 20)), Sky);
    EXPECT_EQ(PixelAt(Spawn + Vector2i(0, -45)), Black) << "unlit";
    EXPECT_EQ(PixelAt({330, 1130}), Sky);
    EXPECT_EQ(PixelAt({360, 1130}), Black) << "unexplored";
    // The column is not loaded in the world, so the sky pixel at 330 cannot have come from live
    // tiles.
    EXPECT_EQ(GetWorld().GetChunk(Vector1i(320)), nullptr);
    EXPECT_LT(glm::distance(Hands::PlaceOf("Content/Player"), Vector2(640, 360)), 90);
}

TEST_F(Map, CanBeLeftWhileColumnsAreStillBeingRead)
{
    for (int x = 0; x < 640; x += 32)
        Explored().AddChunklet({x, 960}, false, false);
    // No frame runs between showing the map and leaving, so the world goes away right after the
    // window is asked for twenty columns. The test has no expectations: it passes by surviving the
    // wait.
    Window().Show(GetPlayer(), false);
    LeaveWorld();
    RunSeconds(0.5f);
}

TEST_F(Map, ZoomsWithTheWheelAndPansInsideItsEdges)
{
    OpenFromMenu();
    EXPECT_EQ(Scale(), 3);
    const Vector2 centred = Position();
    Hands::Drag({600, 300}, {800, 300});
    EXPECT_GT(Position().x, centred.x + 150);

    Roll(-5);
    EXPECT_EQ(Scale(), 1);
    // Four drags of 1000 to the right push well past the edge, where the left side must stop at 0.
    for (int drags = 0; drags < 4; ++drags)
        Hands::Drag({100, 100}, {1100, 600});
    EXPECT_NEAR(Ui::RectTransform::Of(Part("Content")).ScreenRect().x, 0, 0.01f);

    Roll(6);
    EXPECT_EQ(Scale(), 5) << "a half-faded map comes back";
    Roll(4);
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());
}

TEST_F(Map, OpensByZoomingOutBeyondTheWidestViewAtAnySpeedOfTheWheel)
{
    CameraController& camera = *GetPlayer().GetCameraController();
    // The cap of 20 keeps the loop finite if the camera never reaches its widest view; the
    // assertion after it then ends the test.
    for (int tries = 0; tries < 20 && !camera.IsMaxZoom(); ++tries)
        Roll(-1);
    ASSERT_TRUE(camera.IsMaxZoom());
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(GetMain().GetFrameEvents().Paused());

    Roll(-1);
    EXPECT_TRUE(Window().IsOpen()) << "one slow notch";
    EXPECT_EQ(Scale(), 3);
    Hands::Tap("WorldMapWindow/ADS container/CloseButton");
    EXPECT_FALSE(Window().IsOpen() || Hands::Sees("MenuWindow"));

    Roll(-3);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Scale(), 1) << "the notches after the opening one zoom the map out";
}

// How opaque an element is drawn: its own colour through the tints of its ancestry.
float Opacity(const Engine::GameObject& object)
{
    float alpha = object.RequireComponent<Ui::Graphic>().color.a;
    // Starts at the object itself, so its own tints count too. A colour alpha of 0.5 under one
    // parent tint of 0.5 gives 0.25.
    for (const Engine::GameObject* up = &object; up; up = up->Parent()) {
        const Ui::RectTransform& rect = Ui::RectTransform::Of(const_cast<Engine::GameObject&>(*up));
        alpha *= rect.feedback.tint.a * rect.animation.tint.a;
    }
    return alpha;
}

TEST_F(Map, FadesInWithThePinchWhileItsCloseButtonStaysInView)
{
    Window().Show(GetPlayer(), true);
    RunFrames(2);
    const std::vector<const Engine::GameObject*> faded{&Window().GetGameObject(), &Part("Left"), &Part("Right"),
                                                       &Part("Content/Player")};
    const auto expect = [&](float alpha) {
        for (const Engine::GameObject* part : faded)
            EXPECT_FLOAT_EQ(Opacity(*part), alpha) << part->Path();
        // The button sits below the window object, which is itself expected at 0. A zero tint
        // there would zero this product as well, so the window has to fade through its own colour.
        EXPECT_FLOAT_EQ(Opacity(Part("ADS container/CloseButton")), 1);
    };
    expect(0);
    Window().PinchZoom(200);
    const float half = Opacity(Part("Left"));
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    expect(half);
    Window().Hide();
    // Hiding restores full opacity at once, with no frame run in between, so a half-finished pinch
    // leaves nothing transparent behind.
    expect(1);
}

} // namespace
} // namespace Quorvale::Testing
