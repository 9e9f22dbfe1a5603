#include "engine/graphics/Graphics.h"

#include "engine/files/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace Quorvale::Engine {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Black{0, 0, 0, 255};

// A screen of 100 x 100 pixels that shows the world from -5 to 5.
class GraphicsDrawn : public Testing::EngineTest {
protected:
    void SetUp() override
    {
        application.emplace(ApplicationOptions{.persistentFolder = scratch.Path(),
                                               .dataFolder = Files::DefaultDataFolder(),
                                               .width = 100,
                                               .height = 100,
                                               .headless = true,
                                               .offscreen = true});
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
    }

    // Four units square, from the origin up and to the right.
    static SpriteRenderer& AddSquare(Color32 color, SortingLayer layer = SortingLayer::Default, int order = 0)
    {
        auto& square = GameObject::Create("Square").AddComponent<SpriteRenderer>(
            Sprite::Create(Texture::Create(4, 4, color), {0, 0, 4, 4}, {0, 0}, 1));
        square.SetSortingLayer(layer);
        square.SetSortingOrder(order);
        return square;
    }

    Camera* camera = nullptr;
};

TEST_F(GraphicsDrawn, LayersOutrankOrdersAndMirroredSpritesShow)
{
    AddSquare(Red, SortingLayer::Foreground, -9).GetGameObject().SetPosition({2, 0});
    AddSquare(Green, SortingLayer::Default, 2);
    AddSquare(Blue, SortingLayer::Default, 1);
    AddSquare(Blue).GetGameObject().SetLocalScale({-1, 1});

    const Image screen = Graphics::Screenshot();
    EXPECT_EQ(screen.At(80, 70), Red);
    EXPECT_EQ(screen.At(60, 70), Green);
    EXPECT_EQ(screen.At(30, 70), Blue);
    EXPECT_EQ(screen.At(60, 30), Black);
}

TEST_F(GraphicsDrawn, TheOverlayIsClippedAndShowsWhatWasWrittenToItsTexture)
{
    const TexturePtr texture = Texture::Create(2, 2, Red);
    texture->SetFilter(TextureFilter::Point);
    const Connection drawing = Graphics::DrawingOverlay().Subscribe([&](QuadBatch& batch) {
        batch.SetScissor(Rect{0, 0, 100, 80});
        batch.Draw(texture.get(), {0, 0, 100, 100}, {0, 0, 1, 1}, {});
    });
    RunFrames(1);
    texture->Pixels().At(1, 0) = Green;
    texture->Apply({1, 0, 1, 1});

    const std::filesystem::path file = scratch.Path() / "screen.png";
    ASSERT_TRUE(Graphics::Screenshot().SavePng(file));
    const Image screen = Image::Load(file);
    EXPECT_EQ(screen.At(75, 25), Green);
    EXPECT_EQ(screen.At(75, 79), Red);
    EXPECT_EQ(screen.At(75, 80), Black);
}

TEST_F(GraphicsDrawn, ASecondCameraDrawsOnlyItsLayersIntoItsRectangleOrAnImage)
{
    AddSquare(Red);
    SpriteRenderer& secret = AddSquare(Green);
    secret.GetGameObject().SetLayer(3);
    camera->SetCullingMask(1);
    auto& lens = GameObject::Create("Lens").AddComponent<Camera>();
    lens.SetDepth(1);
    lens.SetCullingMask(1 << 3);
    lens.SetPixelRect(PixelRect{0, 0, 20, 20});
    lens.SetBackgroundColor(Blue.ToColor());

    const Image screen = Graphics::Screenshot();
    EXPECT_EQ(screen.At(70, 70), Red);
    EXPECT_EQ(screen.At(14, 14), Green);
    EXPECT_EQ(screen.At(5, 5), Blue);
    EXPECT_EQ(screen.At(25, 5), Black);
    EXPECT_EQ(lens.WorldToScreenPoint({2.5f, 0}), Vector2(15, 10));

    secret.SetAlpha(0.5f);
    lens.SetBackgroundColor({0, 0, 0, 0});
    const Image photo = Graphics::RenderToImage(lens, 10, 10);
    EXPECT_EQ(photo.At(7, 7), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(photo.At(2, 2).a, 0);
}

// Pictures drawn by a test change nothing of what it plays: a finger held for a second of the game's clock has been
// held a second, however fast the frames were drawn.
TEST_F(GraphicsDrawn, AHoldLastsOnTheGamesClockWhilePicturesAreDrawn)
{
    Input::Feed::FingerDown(0, {50, 50});
    RunSeconds(1);
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_NEAR(Input::Fingers()[0].HeldSeconds(), 1, 0.05);
}

} // namespace
} // namespace Quorvale::Engine
