#include "core/RandomManager.h"
#include "core/pools/PoolManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "persistence/settings/PrefsManager.h"
#include "rendering/CameraController.h"
#include "rendering/ChunkletGO.h"
#include "rendering/MagnifyGlass.h"
#include "rendering/MeshData.h"
#include "rendering/meshing/MeshBuilder.h"
#include "rendering/meshing/MeshTasks.h"
#include "rendering/parallax/CloudsParallaxElement.h"
#include "rendering/parallax/Parallaxing.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/GameUI.h"
#include "ui/map/WorldMapWindow.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IChunklet.h"

#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using testing::ElementsAre;

class WorldViewTest : public Testing::GameTest {
protected:
    static CameraController& Camera() { return *GetPlayer().GetCameraController(); }

    static std::vector<int> ShownRows(Vector2i column)
    {
        std::vector<int> rows;
        for (int row = 0; row < IChunk::ChunkletCount; ++row) {
            if (GetWorld().GetChunk(column)->GetChunklet(row).IsRendered())
                rows.push_back(row);
        }
        return rows;
    }

    void Pinch(float total)
    {
        for (int step = 0; step < 10; ++step)
            Camera().PinchZoom(total / 10, false);
        Camera().PinchZoom(0, true);
    }
};

TEST_F(WorldViewTest, FiveRowsOfChunkletsFollowThePlayerEvenOverALongFall)
{
    EXPECT_THAT(ShownRows(Spawn + Vector2i(64, 0)), ElementsAre(27, 28, 29, 30, 31));
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<ChunkletGO>(), 25);

    GetPlayer().SetTrPosition((Spawn + Vector2i(0, 90)).ToVector2());
    RunFrames(5);
    EXPECT_THAT(ShownRows(Spawn), ElementsAre(30, 31, 32, 33, 34));
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<ChunkletGO>(), 25);
}

TEST_F(WorldViewTest, AChangedCellIsShownWithinThreeFrames)
{
    bool shown = false;
    const Engine::Connection watching = GetWorld().ChunkletActivated.Subscribe([&](Vector2i, bool) { shown = true; });
    Fill(Spawn + Vector2i(5, 5), Spawn + Vector2i(5, 5), ItemId::Stone);
    RunFrames(3);
    EXPECT_TRUE(shown);
    EXPECT_EQ(GetWorld().GetTileData(Spawn + Vector2i(5, 5)).tileDecorId, 15);
}

// Light and all, in the next frame; a mesh of the cells as they were, which comes later, is not shown over it.
TEST_F(WorldViewTest, APlayersOwnChangeIsShownWholeInTheNextFrame)
{
    const auto shownMeshes = [] {
        std::size_t sum = 0;
        for (const Engine::MeshRenderer* mesh : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
            const auto bytes = std::as_bytes(mesh->Vertices());
            sum += std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        }
        return sum;
    };
    const Vector2i cell = Spawn + Vector2i(3, -1);
    IBuildManager& rules = GetMain().GetBuildManager();
    const std::pair<const char*, std::function<bool()>> changes[] = {
        {"dug", [&] { return rules.Destroy(&GetPlayer(), false, cell, true, true, ChunkletLayer::Main); }},
        {"placed",
         [&] {
             return rules.Build(&GetPlayer(), MoveDirection::Right, cell, {.tileId = ItemId::Dirt}, true, true, false);
         }},
    };
    for (const auto& [name, change] : changes) {
        const std::size_t before = shownMeshes();
        CalculateMeshTask stale(*GetWorld().GetChunk(cell), cell.y / 32);
        stale.Execute(); // copies the cells as they are, and meshes a few columns

        ASSERT_TRUE(change()) << name;
        RunFrames(1);
        const std::size_t next = shownMeshes();
        do
            stale.Execute();
        while (!stale.Finished());
        RunFrames(10);
        EXPECT_NE(next, before) << name;
        EXPECT_EQ(shownMeshes(), next) << name;
    }
}

TEST_F(WorldViewTest, MeshingLeavesAloneWhatChangedMeanwhile)
{
    const Vector2i cell = Spawn + Vector2i(5, 5);
    IChunk& chunk = *GetWorld().GetChunk(cell);
    Fill(cell, cell, ItemId::Stone);
    const auto snapshot = ChunkletSnapshot::Take(chunk, cell.y / 32);
    MeshData mesh;
    const auto decors = MeshBuilder::CalculateChunkMeshData(snapshot, mesh);

    GetWorld().UpdateBlock(cell, {.tileId = ItemId::Workbench, .tileDecorId = 1}, ChunkletLayer::Main, false, false,
                           false);
    MeshBuilder::WriteBack(snapshot, decors, chunk);
    EXPECT_EQ(GetWorld().GetTileData(cell).tileDecorId, 1);
}

TEST_F(WorldViewTest, AMeshOfAnUnloadedChunkIsDroppedAndItsMemoryReturned)
{
    IChunk& chunk = *GetWorld().GetChunk(Spawn + Vector2i(64, 0));
    CalculateMeshTask(chunk, 29).Execute();
    ThreadProcessor::Instance().AddTask(std::make_unique<CalculateMeshTask>(chunk, 28));
    GetWorld().DestroyChunk(chunk.WorldPos());
    RunFrames(5);
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<ChunkletGO>(), 20);
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<MeshData>(), 0);
}

TEST_F(WorldViewTest, APinchEndsOnAWholeStepWhichIsRemembered)
{
    EXPECT_TRUE(Camera().IsMaxZoom());
    for (const auto& [pinch, size] : {std::pair{-200, 12}, {-400, 6}, {-150, 4}, {5000, 12}, {-400, 6}}) {
        Pinch(pinch);
        EXPECT_EQ(Camera().CurrentCamSize(), size) << pinch;
    }
    RestartGame();
    EnterWorld();
    EXPECT_EQ(Camera().CurrentCamSize(), 6);
}

TEST_F(WorldViewTest, TilesKeepTheirWholePixelsThroughAResize)
{
    Engine::Screen::SetSize(1025, 769);
    RunFrames(1);
    const Vector2 corner = Camera().Cam().WorldToScreenPoint(Spawn.ToVector2() + 0.5f);
    const Vector2 next = Camera().Cam().WorldToScreenPoint(Spawn.ToVector2() + 1.5f);
    EXPECT_LT(glm::distance(corner, glm::round(corner)), 0.02f);
    EXPECT_LT(glm::distance(next - corner, Vector2(30)), 0.02f);
    EXPECT_TRUE(Camera().IsMaxZoom());
}

// Two fingers in the open world, first together and then apart, as a player pinches.
TEST_F(WorldViewTest, TwoFingersZoomTheWorldAndPastTheWidestViewOpenTheMap)
{
    namespace Feed = Engine::Input::Feed;
    const auto pinch = [&](float from, float to) {
        const Vector2 middle = Engine::Screen::Size() / 2.0f + Vector2(0, 150);
        Feed::FingerDown(0, middle - Vector2(from, 0));
        Feed::FingerDown(1, middle + Vector2(from, 0));
        RunFrames(2);
        for (int step = 1; step <= 20; ++step) {
            const float apart = from + (to - from) * static_cast<float>(step) / 20;
            Feed::FingerMove(0, middle - Vector2(apart, 0));
            Feed::FingerMove(1, middle + Vector2(apart, 0));
            RunFrames(1);
        }
        Feed::FingerUp(0);
        Feed::FingerUp(1);
        RunFrames(2);
    };
    ASSERT_TRUE(Camera().IsMaxZoom());
    const float widest = Camera().CurrentCamSize();
    pinch(50, 300);
    EXPECT_LT(Camera().CurrentCamSize(), widest);
    pinch(300, 50);
    EXPECT_EQ(Camera().CurrentCamSize(), widest);
    EXPECT_FALSE(GameUI::Instance()->GetWorldMapWindow().IsOpen());
    pinch(300, 50);
    EXPECT_TRUE(GameUI::Instance()->GetWorldMapWindow().IsOpen());
}

// A phone of 2532 x 1170 pixels at 480 dpi: 15 tiles high by the density, so two pixels in thirty to a tile.
TEST_F(WorldViewTest, TheDensityChoosesTheViewOnEveryTurnUntilAPinchChoosesIt)
{
    Engine::Screen::SetDpi(480);
    for (const auto& [width, height, size] : {std::tuple{2532, 1170, 9.75f}, {1170, 2532, 2532 / 180.0f}}) {
        Engine::Screen::SetSize(width, height);
        RunFrames(1);
        EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), size) << width;
    }
    Engine::Screen::SetSize(2532, 1170);
    RunFrames(1);
    Pinch(-300);
    const float chosen = Camera().CurrentCamSize();
    EXPECT_LT(chosen, 9.75f);
    Engine::Screen::SetSize(1170, 2532);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize() / 2532, chosen / 1170) << "the tiles keep their size";
    Engine::Screen::SetSize(2532, 1170);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), chosen);
    Engine::Screen::SetDpi(0);
}

// The same phone where the page draws two of its three pixels to each of the page's own and the browser scales them
// up: the same view, a tile as large on the screen, and as wide a view at the widest.
TEST_F(WorldViewTest, APageThatDrawsFewerPixelsThanItsScreenShowsTheSameView)
{
    Engine::Screen::SetDpi(320);
    Engine::Screen::SetShownScale(1.5f);
    Engine::Screen::SetSize(1688, 780);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), 9.75f);
    EXPECT_FLOAT_EQ(CameraController::MaxCamSize(), 19.5f);
    Engine::Screen::SetShownScale(1);
    Engine::Screen::SetDpi(0);
}

// Its frame, three pixels wide outside the square at this view, stays whole below the top of the screen.
TEST_F(WorldViewTest, TheMagnifierSitsBesideTheFingerAndLooksUnderIt)
{
    auto& glass = *Engine::FindObjectOfType<MagnifyGlass>();
    glass.Enable();
    for (const auto& [finger, left] : {std::pair{800, 537}, {100, 150}}) {
        const Vector2 touched = Camera().Cam().ScreenToWorldPoint({finger, 300});
        glass.SetPosition(touched);
        RunFrames(1);
        EXPECT_EQ(glass.Lens().GetPixelRect(), (Engine::PixelRect{left, 504, 213, 213}));
        EXPECT_LT(glm::distance(glass.Lens().GetGameObject().Position(), touched), 0.01f);
    }
}

TEST_F(WorldViewTest, BackgroundsCrossFadeAndAtMostTwoExist)
{
    auto& parallax = *Engine::FindObjectOfType<Parallaxing>();
    const Vector2 camera = Camera().GetGameObject().Position();
    parallax.SetBiome(BiomeId::Desert, camera);
    RunSeconds(0.25f);
    EXPECT_NEAR(parallax.CurrentSet()->Layers()[0].element->Alpha(), 0.5f, 0.05f);

    parallax.SetBiome(BiomeId::Snow, camera);
    EXPECT_EQ(parallax.FadingSet()->GetBiomeId(), BiomeId::Desert);
    RunSeconds(0.6f);
    EXPECT_EQ(parallax.FadingSet(), nullptr);
    EXPECT_EQ(parallax.CurrentSet()->Layers()[0].element->Alpha(), 1);

    parallax.SetBiome(BiomeId::Hell, camera);
    EXPECT_EQ(parallax.CurrentSet()->GetBiomeId(), BiomeId::Forest);
}

// Its clouds are scattered afresh, which must leave the game's chances as they are.
TEST_F(WorldViewTest, ANewSetOfBackgroundsDrawsNoneOfTheGamesChances)
{
    auto& backgrounds = Engine::Instantiate<Parallaxing>("Backgrounds");
    backgrounds.Init();
    RandomManager::Seed(3);
    const int expected = RandomManager::NextInt();
    RandomManager::Seed(3);
    backgrounds.SetBiome(BiomeId::Desert, Camera().GetGameObject().Position());
    ASSERT_NE(backgrounds.CurrentSet()->Clouds(), nullptr);
    EXPECT_EQ(RandomManager::NextInt(), expected);
}

// A phone of 844 x 390 CSS pixels at a ratio of three, as its browser tells it.
class PhoneViewTest : public Testing::MenuTest {
protected:
    PhoneViewTest() : MenuTest({.width = 2532, .height = 1170, .headless = true})
    {
        Engine::Screen::SetDpi(480);
        EnterWorld();
    }

    static CameraController& Camera() { return *GetPlayer().GetCameraController(); }
    static bool MapIsOpen() { return GameUI::Instance()->GetWorldMapWindow().IsOpen(); }

    // Two fingers from `from` to `to` pixels apart over that many frames, lifting in the frame of their last move, as
    // a quick pinch comes at a low frame rate.
    // Upright, one finger above the other. With `rest`, a frame without a move follows each move, as when a busy page
    // takes the fingers' moves less often than it draws.
    void Pinch(float from, float to, int frames, bool rest = false)
    {
        namespace Feed = Engine::Input::Feed;
        const Vector2 screen = Engine::Screen::Size();
        const Vector2 middle = screen * Vector2(0.5f, 0.65f);
        const Vector2 axis = screen.x > screen.y ? Vector2(0.5f, 0) : Vector2(0, 0.5f);
        Feed::FingerDown(0, middle - axis * from);
        Feed::FingerDown(1, middle + axis * from);
        RunFrames(1);
        for (int frame = 1; frame <= frames; ++frame) {
            const float apart = from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames);
            Feed::FingerMove(0, middle - axis * apart);
            Feed::FingerMove(1, middle + axis * apart);
            if (frame == frames) {
                Feed::FingerUp(0);
                Feed::FingerUp(1);
            }
            RunFrames(rest && frame < frames ? 2 : 1);
        }
        RunFrames(2);
    }
};

TEST_F(PhoneViewTest, APinchPastTheWidestViewOpensTheMapAtAnyFrameRate)
{
    for (const int frames : {20, 2, 1}) {
        Pinch(1500, 300, frames);
        EXPECT_TRUE(Camera().IsMaxZoom()) << frames;
        EXPECT_FALSE(MapIsOpen()) << "the map opens only past the widest view";
        Pinch(1500, 300, frames);
        EXPECT_TRUE(MapIsOpen()) << frames;
        Testing::Hands::Tap("WorldMapWindow/ADS container/CloseButton");
        RunFrames(2);
        EXPECT_FALSE(MapIsOpen()) << "closed by its button";
        Pinch(300, 1500, frames);
        EXPECT_FALSE(Camera().IsMaxZoom()) << frames;
    }
}

// A thumb and a finger 160 CSS pixels apart that spread or close by a quarter zoom by a step from every view: at the
// widest, after the map has been open and upright, where a block stays as large as it was. Closing so at the widest
// view opens the map.
TEST_F(PhoneViewTest, AQuartersPinchZoomsFromEveryViewAndPastTheWidestOpensTheMap)
{
    const auto spread = [this] { Pinch(480, 600, 4, true); };
    const auto close = [this] { Pinch(600, 480, 4, true); };
    const auto toWidest = [&] {
        for (int pinches = 0; pinches < 10 && !Camera().IsMaxZoom(); ++pinches)
            close();
        ASSERT_TRUE(Camera().IsMaxZoom());
        EXPECT_FALSE(MapIsOpen()) << "a pinch that reaches the widest view stops there";
    };
    toWidest();
    const float widest = Camera().CurrentCamSize();
    spread();
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), widest / 2) << "a step from the widest view";
    toWidest();
    close();
    ASSERT_TRUE(MapIsOpen()) << "past the widest view";
    Testing::Hands::Tap("WorldMapWindow/ADS container/CloseButton");
    RunFrames(2);
    spread();
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), widest / 2) << "after the map";

    Engine::Screen::SetSize(1170, 2532);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), 2532 / 120.0f) << "a block keeps its size, upright";
    toWidest();
    spread();
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), 2532 / 120.0f) << "a step from the widest view, upright";
}

// Only two fingers choose a zoom: taps on the interface, which lift the one finger of a window's pinch, leave the
// view to the density, which chooses again when the phone is turned.
TEST_F(PhoneViewTest, TapsOnTheInterfaceChooseNoZoom)
{
    Testing::Hands::Tap("BackpackButton(Clone)");
    Testing::Hands::Tap("InventoryWindow/ADS container/CloseButton");
    RunFrames(2);
    EXPECT_EQ(GetMain().GetPrefsManager().CameraSizeComponent.Get(), 0);
    Engine::Screen::SetSize(1170, 2532);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Camera().CurrentCamSize(), 2532 / 180.0f) << "three pixels in thirty to a tile, upright";
}

} // namespace
} // namespace Quorvale
