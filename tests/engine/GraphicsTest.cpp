#include "engine/graphics/Graphics.h"

#include "engine/base/Time.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "engine/graphics/AssetCache.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/gles/CompressedPicture.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

namespace Quorvale::Engine {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Black{0, 0, 0, 255};

// A screen of 100 x 100 pixels that shows the world from -5 to 5.
class GraphicsDrawn : public Testing::EngineTest {
protected:
    void SetUp() override { StartOn(Files::DefaultDataFolder()); }

    // Starts again, with the files of the data folder given.
    void StartOn(const std::filesystem::path& data)
    {
        application.reset();
        application.emplace(ApplicationOptions{.persistentFolder = scratch.Path(),
                                               .dataFolder = data,
                                               .width = 100,
                                               .height = 100,
                                               .headless = true,
                                               .offscreen = true});
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
    }

    void TearDown() override { unsetenv("BRAMBLECOT_TEXTURES"); }

    // Starts again, with the pictures sent to the device as it takes them (compressed, where it can) or as plain
    // pixels, as on a device without the compressed forms.
    void StartWith(bool plainPictures)
    {
        if (plainPictures)
            setenv("BRAMBLECOT_TEXTURES", "rgba", 1);
        else
            unsetenv("BRAMBLECOT_TEXTURES");
        SetUp();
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

    // The whole texture, or a part of its picture, over the whole screen.
    static Connection Cover(const TexturePtr& texture, Rect uv = {0, 0, 1, 1})
    {
        return Graphics::DrawingOverlay().Subscribe(
            [=](QuadBatch& batch) { batch.Draw(texture.get(), {0, 0, 100, 100}, uv, {255, 255, 255, 255}); });
    }

    Camera* camera = nullptr;
};

int Difference(Color32 one, Color32 other)
{
    return std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
}

// A picture of the data folder, drawn as the device takes it (compressed, where it can) and as plain pixels.
TEST_F(GraphicsDrawn,
       APictureOfAFileKeepsNoPixelsWhenReadGivesThemUpOnceDrawnUntilWrittenToAndIsDrawnAgainAfterALostContext)
{
    std::vector<Image> screens;
    for (const bool plain : {false, true}) {
        StartWith(plain);
        const TexturePtr picture = Texture::Load("Art/Atlases/Particles.png");
        ASSERT_TRUE(picture);
        // Read before the device has a copy, it keeps nothing: a picture that is read and never drawn holds no pixels.
        int opaque = 0;
        picture->Read([&](const Image& image) { opaque = std::ranges::count(image.pixels, 255, &Color32::a); });
        EXPECT_GT(opaque, 0);
        EXPECT_FALSE(picture->HoldsPixels());
        const TexturePtr made = Texture::Create(2, 2, Red);
        const Connection drawing = Cover(picture);
        const Connection corner = Graphics::DrawingOverlay().Subscribe(
            [&](QuadBatch& batch) { batch.Draw(made.get(), {0, 0, 10, 10}, {0, 0, 1, 1}, {255, 255, 255, 255}); });
        RunFrames(1);
        const Image before = Graphics::Screenshot();
        EXPECT_FALSE(picture->HoldsPixels());
        EXPECT_TRUE(made->HoldsPixels());

        Graphics::Device().Restore();
        RunFrames(1);
        const Image after = Graphics::Screenshot();
        EXPECT_TRUE(before.pixels == after.pixels) << (plain ? "plain" : "as the device takes it");
        EXPECT_FALSE(picture->HoldsPixels());
        EXPECT_EQ(after.At(5, 5), Red);
        screens.push_back(after);

        // Decoded again for a copy that the device already has, as a preparation after its first draw does.
        picture->Decoded();
        Graphics::Screenshot();
        EXPECT_FALSE(picture->HoldsPixels());

        // Written to, it keeps its pixels, and the device's copy shows the write.
        Image& pixels = picture->Pixels();
        for (int y = pixels.height - 32; y < pixels.height; ++y)
            for (int x = pixels.width - 64; x < pixels.width; ++x)
                pixels.At(x, y) = Green;
        picture->Apply({pixels.width - 64, pixels.height - 32, 64, 32});
        EXPECT_EQ(Graphics::Screenshot().At(95, 95), Green);
        EXPECT_TRUE(picture->HoldsPixels());
    }

    // Compression changes a pixel a little, and keeps the picture.
    int differing = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 100; ++x)
            differing += Difference(screens[0].At(x, y), screens[1].At(x, y)) > 24;
    EXPECT_LT(differing, 80 * 80 / 50);
    EXPECT_GT(std::ranges::count_if(screens[1].pixels, [](Color32 pixel) { return pixel != Black; }), 1000);
}

// Half a minute without a draw lets a small picture of a file go from the device, to be made again at its next draw;
// an atlas too big to decode again in a frame stays for five minutes, and a picture made in memory for good. The
// wait is of the game's time, not of frames: five minutes of slow frames let the atlas go as well.
TEST_F(GraphicsDrawn, APictureOfAFileThatIsNotDrawnForAWhileLeavesTheDeviceUntilItIsDrawnAgain)
{
    const TexturePtr picture = Texture::Load("Art/Atlases/Particles.png");
    const TexturePtr atlas = Texture::Load("Art/Atlases/Murals.png");
    const TexturePtr made = Texture::Create(2, 2, Red);
    ASSERT_TRUE(picture && atlas);
    const auto files = [] {
        std::vector<std::string> held;
        for (const TextureCopyBytes& copy : Graphics::Device().TextureBytes().each)
            held.push_back(copy.file);
        std::ranges::sort(held);
        return held;
    };
    const auto frames = [](double seconds, double each) {
        for (double passed = 0; passed < seconds; passed += each) {
            Time::Advance(each);
            Graphics::Device().EndFrame();
        }
    };
    Connection drawing = Cover(picture);
    const Image drawn = Graphics::Screenshot();
    drawing = Cover(atlas);
    Graphics::Screenshot();
    drawing = Cover(made);
    Graphics::Screenshot();
    drawing.Disconnect();
    const std::vector<std::string> all = files();
    ASSERT_EQ(all, (std::vector<std::string>{"", "Art/Atlases/Murals.png", "Art/Atlases/Particles.png"}));

    frames(29.5, 0.5);
    EXPECT_EQ(files(), all) << "kept for half a minute";
    frames(1, 0.5);
    EXPECT_EQ(files(), (std::vector<std::string>{"", "Art/Atlases/Murals.png"}));

    drawing = Cover(picture);
    EXPECT_TRUE(Graphics::Screenshot().pixels == drawn.pixels);
    EXPECT_EQ(files(), all);
    EXPECT_FALSE(picture->HoldsPixels());

    drawing.Disconnect();
    frames(269, 0.1); // ten frames a second: a sixth of what a quick screen draws meanwhile
    EXPECT_EQ(files(), (std::vector<std::string>{"", "Art/Atlases/Murals.png"})) << "the atlas kept for five minutes";
    frames(1, 0.1);
    EXPECT_EQ(files(), (std::vector<std::string>{""}));
    drawing = Cover(atlas);
    Graphics::Screenshot();
    EXPECT_EQ(files(), (std::vector<std::string>{"", "Art/Atlases/Murals.png"}));
}

// The title scene, behind the menu and the loading screen, leaves the device as soon as a frame passes without them,
// and shows as it did when they are back.
TEST_F(GraphicsDrawn, APictureThatLeavesWhenUndrawnGoesAtTheFirstFrameWithoutItsDraw)
{
    const TexturePtr scene = Texture::Load("Art/Backgrounds/TitleScene.png");
    ASSERT_TRUE(scene);
    scene->SetLeavesWhenUndrawn(true);
    const auto isHeld = [] {
        return std::ranges::any_of(Graphics::Device().TextureBytes().each, [](const TextureCopyBytes& copy) {
            return copy.file == "Art/Backgrounds/TitleScene.png";
        });
    };
    Connection drawing = Cover(scene);
    const Image drawn = Graphics::Screenshot();
    for (int frame = 0; frame < 3; ++frame) {
        Graphics::Screenshot();
        Graphics::Device().EndFrame();
    }
    EXPECT_TRUE(isHeld()) << "kept while drawn in every frame";

    drawing.Disconnect();
    Graphics::Screenshot();
    Graphics::Device().EndFrame();
    EXPECT_FALSE(isHeld());

    drawing = Cover(scene);
    EXPECT_TRUE(Graphics::Screenshot().pixels == drawn.pixels);
    EXPECT_TRUE(isHeld());
}

// Materials that share a picture, as the world's murals do, have it decoded once: preparing one whose picture the
// device already has decodes nothing. The atlas takes longer to decode than a frame's share of preparing, so a
// decode would show as pixels held at the end of a frame.
TEST_F(GraphicsDrawn, PreparingAMaterialWhosePictureTheDeviceHasDecodesItNotAgain)
{
    StartWith(true); // a compressed picture is never decoded
    const auto material = std::make_shared<Material>();
    material->mainTexture = Texture::Load("Art/Atlases/Ui.png");
    ASSERT_TRUE(material->mainTexture);
    const auto prepareAll = [] {
        for (int frame = 0; frame < 100 && Graphics::PreparationsLeft() > 0; ++frame)
            Graphics::DrawFrame();
    };
    Graphics::Prepare(material);
    prepareAll();
    ASSERT_TRUE(Graphics::Device().Holds(*material->mainTexture));
    ASSERT_FALSE(material->mainTexture->HoldsPixels());

    Graphics::Prepare(material);
    for (int frame = 0; frame < 100 && Graphics::PreparationsLeft() > 0; ++frame) {
        Graphics::DrawFrame();
        EXPECT_FALSE(material->mainTexture->HoldsPixels()) << "decoded again in frame " << frame;
    }
    EXPECT_EQ(Graphics::PreparationsLeft(), 0);
}

// The interface's programs, made ahead while the driver compiles them, draw once ready with nothing made by the draw;
// drawn with before they are ready, they wait and draw the same.
TEST_F(GraphicsDrawn, ProgramsMadeAheadDrawAsThoseMadeByTheDrawWhetherReadyOrNot)
{
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "ready" : "not yet ready");
        SetUp();
        const TexturePtr red = Texture::Create(4, 4, Red);
        const TexturePtr coverage = Texture::Create(4, 4, {90, 40, 10, 128});
        coverage->SetFormat(TextureFormat::Alpha8);
        Graphics::Prepare(std::make_shared<Material>());
        Graphics::Prepare(red);
        Graphics::Prepare(coverage);
        Graphics::DrawFrame(); // which makes them
        for (int frame = 0; waited && frame < 100 && Graphics::PreparationsLeft() > 0; ++frame)
            Graphics::DrawFrame();
        EXPECT_EQ(Graphics::PreparationsLeft() == 0, waited);
        Graphics::Device().TakeMadeByDraws();
        const Connection drawing = Graphics::DrawingOverlay().Subscribe([&](QuadBatch& batch) {
            batch.Draw(red.get(), {0, 0, 50, 100}, {0, 0, 1, 1}, {255, 255, 255, 255});
            batch.Draw(coverage.get(), {50, 0, 50, 100}, {0, 0, 1, 1}, Green);
        });
        const Image shot = Graphics::Screenshot();
        EXPECT_EQ(shot.At(25, 50), Red);
        EXPECT_EQ(shot.At(75, 50), (Color32{0, 128, 0, 255}));
        if (waited) {
            EXPECT_EQ(Graphics::Device().TakeMadeByDraws(), 0);
        }
    }
}

// A large picture is decoded, or its compressed file read, over several frames, and shows as a copy made at once at
// its first draw does; the decoding takes more than the first frame.
TEST_F(GraphicsDrawn, APreparedPictureIsMadeOverFramesAndShowsAsOneMadeAtOnce)
{
    for (const bool isPlain : {true, false}) {
        StartWith(isPlain);
        const TexturePtr atlas = Texture::Load("Art/Atlases/Ui.png");
        ASSERT_TRUE(atlas);
        Graphics::Prepare(atlas);
        Graphics::DrawFrame();
        EXPECT_FALSE(isPlain && (atlas->HoldsPixels() || Graphics::Device().Holds(*atlas))) << "decoded in one frame";
        for (int frame = 0; frame < 1000 && Graphics::PreparationsLeft() > 0; ++frame)
            Graphics::DrawFrame();
        ASSERT_TRUE(Graphics::Device().Holds(*atlas)) << isPlain;

        const Connection shown = Cover(atlas);
        const Image prepared = Graphics::Screenshot();
        Graphics::Device().Restore();
        EXPECT_TRUE(Graphics::Screenshot().pixels == prepared.pixels) << isPlain;
    }
}

// A picture of a file goes to the device as its rows are decoded, never held whole: in each format, drawn at once or
// made over frames ahead of its draw, it shows as the same pixels made in memory do, in a picture of several runs of
// rows. One whose file fails after its first rows shows clear, as a damaged picture does, and says so.
TEST_F(GraphicsDrawn, APictureSentAsItsRowsAreDecodedShowsAsItsPixelsDo)
{
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::create_directories(data / "Art");
    Image picture = Image::Filled(700, 500, {});
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), std::uint8_t(255 - y / 2)};
    ASSERT_TRUE(picture.SavePng(data / "Art/Rows.png"));
    std::ifstream whole(data / "Art/Rows.png", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    for (size_t at = bytes.size() * 3 / 4; at < bytes.size() * 3 / 4 + 64; ++at)
        bytes[at] = static_cast<char>(0xA5);
    std::ofstream(data / "Art/Spoiled.png", std::ios::binary) << bytes;
    StartOn(data);

    const auto shown = [](const TexturePtr& texture) {
        const Connection drawing = Cover(texture);
        return Graphics::Screenshot();
    };
    for (const TextureFormat format : {TextureFormat::Rgba8888, TextureFormat::Rgba4444, TextureFormat::Alpha8}) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << (prepared ? ", prepared" : ", drawn"));
            const TexturePtr made = Texture::Create(picture);
            const TexturePtr file = Texture::Load("Art/Rows.png");
            ASSERT_TRUE(file);
            for (const TexturePtr& texture : {made, file}) {
                texture->SetFilter(TextureFilter::Point);
                texture->SetFormat(format);
            }
            if (prepared) {
                Graphics::Prepare(file);
                for (int frame = 0; frame < 1000 && Graphics::PreparationsLeft() > 0; ++frame) {
                    Graphics::DrawFrame();
                    EXPECT_FALSE(file->HoldsPixels());
                }
                ASSERT_TRUE(Graphics::Device().Holds(*file));
            }
            EXPECT_TRUE(shown(file).pixels == shown(made).pixels);
            EXPECT_FALSE(file->HoldsPixels());
            AssetCache::Instance() = {};
        }
    }

    const TexturePtr spoiled = Texture::Load("Art/Spoiled.png");
    ASSERT_TRUE(spoiled);
    EXPECT_TRUE(shown(spoiled).pixels == shown(Texture::Create(700, 500)).pixels);
    EXPECT_EQ(errors.Take().size(), 1u);
}

TEST_F(GraphicsDrawn, APictureOfOneChannelDrawsWhiteOfItsAlphaAndTakesAByteAPixel)
{
    const TexturePtr coverage = Texture::Create(4, 4, {90, 40, 10, 128});
    coverage->SetFormat(TextureFormat::Alpha8);
    const Connection drawing = Graphics::DrawingOverlay().Subscribe(
        [&](QuadBatch& batch) { batch.Draw(coverage.get(), {0, 0, 100, 100}, {0, 0, 1, 1}, Green); });
    const size_t before = Graphics::Device().TextureBytes().held;
    EXPECT_EQ(Graphics::Screenshot().At(50, 50), (Color32{0, 128, 0, 255}));
    const size_t oneChannel = Graphics::Device().TextureBytes().held;
    EXPECT_EQ(oneChannel - before, 16u);

    const TexturePtr plain = Texture::Create(4, 4, {90, 40, 10, 128});
    const Connection second = Cover(plain);
    Graphics::Screenshot();
    EXPECT_EQ(Graphics::Device().TextureBytes().held - oneChannel, 4u * 16);
}

// The cells of a grid of 8 x 8 pixels that a cut file holds: those of 4 to 6 from its left, 2 to 4 from its top.
TEST_F(GraphicsDrawn, ACutPictureDrawsItsCellsWhereTheWholeGridHasThem)
{
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::create_directories(data / "Art");
    Image cut = Image::Filled(2, 2, Red);
    cut.At(1, 0) = Green;
    cut.At(0, 1) = Blue;
    ASSERT_TRUE(cut.SavePng(data / "Art/Cut.png"));
    std::ofstream(data / "Art/Cut.json") << R"({"size": [8, 8], "window": [4, 2, 2, 2]})";
    // An atlas's index is its picture's description too.
    std::filesystem::create_directories(data / "Art/Atlases");
    ASSERT_TRUE(cut.SavePng(data / "Art/Atlases/Cut.png"));
    std::ofstream(data / "Art/Atlases/Cut.json")
        << R"({"size": [8, 8], "window": [4, 2, 2, 2], "sprites": {"Red": {"rect": [4, 2, 1, 1]}}})";
    StartOn(data);

    const TexturePtr picture = Texture::Load("Art/Cut.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), Vector2(8, 8));
    const SpritePtr sprite = Sprite::Find("Cut/Red");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->Size(), Vector2(8, 8));
    EXPECT_EQ(sprite->texture->Window(), picture->Window());
    EXPECT_EQ(sprite->Uv(), Rect(0.5f, 0.625f, 0.125f, 0.125f));
    picture->SetFilter(TextureFilter::Point);
    const Connection drawing = Cover(picture, {0.5f, 0.5f, 0.25f, 0.25f});
    const Image screen = Graphics::Screenshot();
    EXPECT_EQ(screen.At(25, 25), Red);
    EXPECT_EQ(screen.At(75, 25), Green);
    EXPECT_EQ(screen.At(25, 75), Blue);
}

// Drawn smaller than it is, a picture that is sharp when smaller takes each pixel from one texel; drawn larger, it
// blends between them as any other does.
TEST_F(GraphicsDrawn, APictureSharpWhenSmallerBlendsOnlyWhereItIsDrawnLarger)
{
    for (const auto& [filter, columns, blends] : {std::tuple{TextureFilter::PointWhenSmaller, 250, false},
                                                  {TextureFilter::PointWhenSmaller, 10, true},
                                                  {TextureFilter::Linear, 250, true}}) {
        Image stripes = Image::Filled(columns, 1, Red);
        for (int x = 1; x < columns; x += 2)
            stripes.At(x, 0) = Green;
        const TexturePtr texture = Texture::Create(std::move(stripes));
        texture->SetFilter(filter);
        const Connection drawing = Cover(texture);
        const Image screen = Graphics::Screenshot();
        int mixed = 0;
        for (int x = 0; x < screen.width; ++x)
            mixed += screen.At(x, 50).r > 20 && screen.At(x, 50).g > 20;
        EXPECT_EQ(mixed > 0, blends) << columns << " columns, " << mixed << " mixed";
    }
}

// An atlas's sprites may lie in pictures beside its own, named for it and a word of their own; an atlas whose name
// only begins with it is another.
TEST_F(GraphicsDrawn, AnAtlasFindsTheSpritesOfThePicturesBesideIt)
{
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::create_directories(data / "Art/Atlases");
    const Image pixels = Image::Filled(4, 4, Red);
    for (const char* name : {"Box", "BoxApart", "Boxes"})
        ASSERT_TRUE(pixels.SavePng(data / "Art/Atlases" / (std::string(name) + ".png")));
    std::ofstream(data / "Art/Atlases/Box.json")
        << R"({"size": [4, 4], "sprites": {"Lid": {"rect": [0, 0, 2, 2]}, "Rim": {"rect": [0, 0, 4, 4], "border": [1, 1, 1, 1], "hollow": true}}})";
    std::ofstream(data / "Art/Atlases/BoxApart.json")
        << R"({"size": [4, 4], "sprites": {"Side": {"rect": [2, 0, 2, 4]}}})";
    std::ofstream(data / "Art/Atlases/Boxes.json")
        << R"({"size": [4, 4], "sprites": {"Pile": {"rect": [0, 0, 4, 4]}}})";
    StartOn(data);

    const auto atlas = SpriteAtlas::Load("Box");
    ASSERT_EQ(atlas->Pictures().size(), 2u);
    EXPECT_EQ(atlas->Pictures()[0]->File(), "Art/Atlases/Box.png");
    ASSERT_TRUE(Sprite::Find("Box/Lid") && Sprite::Find("Box/Side"));
    EXPECT_EQ(Sprite::Find("Box/Side")->texture->File(), "Art/Atlases/BoxApart.png");
    EXPECT_EQ(Sprite::Find("Box/Side")->rect, Rect(2, 0, 2, 4));
    EXPECT_TRUE(Sprite::Find("Box/Rim")->hollow);
    EXPECT_FALSE(Sprite::Find("Box/Lid")->hollow);
    EXPECT_FALSE(Sprite::Find("Box/Pile"));
    EXPECT_TRUE(Sprite::Find("Boxes/Pile"));
}

// A frame whose middle is empty is drawn without it, which would only fill pixels that blend to nothing.
TEST_F(GraphicsDrawn, AHollowFrameLooksTheSameWithoutItsMiddle)
{
    const TexturePtr texture = Texture::Create(3, 3, Red);
    texture->SetFilter(TextureFilter::Point);
    texture->Pixels().At(1, 1) = {0, 0, 0, 0};
    texture->Apply();
    auto& image = GameObject::Create("Frame").AddComponent<Ui::Image>();
    const Connection drawing = Graphics::DrawingOverlay().Subscribe([&](QuadBatch& batch) {
        Ui::Painter painter(batch, {}, {1, 1, 1, 1}, 1);
        image.Paint(painter, {10, 10, 80, 80});
    });

    std::vector<Image> shots;
    for (const bool hollow : {false, true}) {
        image.SetSprite(
            std::make_shared<Sprite>(Sprite{"Frame", texture, {0, 0, 3, 3}, Vector2(0.5f), Vector4(1), 6.4f, hollow}));
        RunFrames(1);
        Graphics::Device().TakeDrawCounts();
        shots.push_back(Graphics::Screenshot());
        size_t indices = 0;
        for (const DrawCounts& part : Graphics::Device().TakeDrawCounts())
            indices += part.indices;
        EXPECT_EQ(indices, hollow ? 8 * 6u : 9 * 6u);
    }
    EXPECT_EQ(shots[0].At(50, 50), Black);
    EXPECT_EQ(shots[0].At(12, 50), Red); // of the border, ten pixels wide
    EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
}

// Of an interface, a picture leaves out what an opaque one drawn later hides, and a frame the part of it that shows
// nothing: the screen is as with all drawn whole. A faded picture, or one not opaque throughout, hides nothing.
TEST_F(GraphicsDrawn, AnInterfaceLeavesOutWhatItsOpaquePicturesHideAndWhatShowsNothing)
{
    // The ring is empty from its second column to its fifth and from its third row to its seventh, from the lower left.
    const auto picture = [](Color32 color, bool ring) {
        const TexturePtr texture = Texture::Create(8, 8, color);
        texture->SetFilter(TextureFilter::Point);
        for (int y = 2; y < 7 && ring; ++y)
            for (int x = 1; x < 5; ++x)
                texture->Pixels().At(x, y) = {0, 0, 0, 0};
        texture->Apply();
        return texture;
    };
    const TexturePtr green = picture(Green, false), ring = picture(Red, true), blue = picture(Blue, false);
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Ui::Canvas>(Ui::Canvas::Space::Screen);
    // Across the middle of the screen, as much of it on each side.
    const auto place = [&](const char* name, float margin) -> Ui::Image& {
        GameObject& object = GameObject::Create(name, &root);
        Ui::RectTransform& rect = Ui::RectTransform::Of(object);
        rect.anchorMin = Vector2(margin);
        rect.anchorMax = Vector2(1 - margin);
        return object.AddComponent<Ui::Image>();
    };
    Ui::Image& under = place("Under", 0.1f);
    Ui::Image& frame = place("Frame", 0.2f);
    Ui::Image& over = place("Over", 0.35f);
    const auto sprite = [](const TexturePtr& texture, Vector4 border, std::optional<Vector4> empty,
                           std::optional<Vector4> opaque) {
        return std::make_shared<Sprite>(
            Sprite{"", texture, {0, 0, 8, 8}, Vector2(0.5f), border, 6.4f, false, empty, opaque});
    };
    const auto shot = [&](bool described, float overAlpha) {
        under.SetSprite(sprite(green, Vector4(2), std::nullopt, described ? std::optional(Vector4(1)) : std::nullopt));
        frame.SetSprite(
            sprite(ring, Vector4(2), described ? std::optional(Vector4(1, 2, 3, 1)) : std::nullopt, std::nullopt));
        over.SetSprite(sprite(blue, Vector4(0), std::nullopt, described ? std::optional(Vector4(0)) : std::nullopt));
        over.color.a = overAlpha;
        RunFrames(1);
        Graphics::Device().TakeDrawCounts();
        Image screen = Graphics::Screenshot();
        size_t indices = 0;
        for (const DrawCounts& part : Graphics::Device().TakeDrawCounts())
            indices += part.indices;
        return std::pair(std::move(screen), indices);
    };

    const Rect middle = Ui::RectTransform::Of(over.GetGameObject()).ScreenRect();
    const auto at = [](const Image& image, Vector2 point) {
        return image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    for (const float overAlpha : {1.0f, 0.5f}) {
        const auto [whole, wholeIndices] = shot(false, overAlpha);
        const auto [cut, cutIndices] = shot(true, overAlpha);
        EXPECT_TRUE(whole.pixels == cut.pixels) << overAlpha;
        EXPECT_NE(cutIndices, wholeIndices) << overAlpha;
        const Color32 shown = at(cut, middle.Center());
        EXPECT_EQ(shown.g > 0, overAlpha < 1) << overAlpha;
        EXPECT_GT(shown.b, 0) << overAlpha;
    }
}

// The encoder's header: its magic, the block's width, height and depth, and the picture's three sizes in 24 bits.
std::vector<std::uint8_t> Level(int block, int size, std::uint8_t fill)
{
    std::vector<std::uint8_t> file{0x13,
                                   0xAB,
                                   0xA1,
                                   0x5C,
                                   std::uint8_t(block),
                                   std::uint8_t(block),
                                   1,
                                   std::uint8_t(size),
                                   0,
                                   0,
                                   std::uint8_t(size),
                                   0,
                                   0,
                                   1,
                                   0,
                                   0};
    const int blocks = (size + block - 1) / block;
    file.resize(file.size() + 16 * blocks * blocks, fill);
    return file;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(CompressedPicture, ReadsItsLevelsDeflatedOrNotAndRefusesWhatIsNotOne)
{
    // Read whole, or a few bytes at a time as a frame reads a large one.
    const auto sliced = [](const std::vector<std::uint8_t>& file) {
        CompressedPictureReading reading(file);
        while (!reading.Step(7)) {
        }
        return reading.Take();
    };
    const std::vector<std::uint8_t> twoLevels = Joined({Level(4, 8, 1), Level(4, 4, 2)});
    const std::vector<std::uint8_t> deflated = Gzip::Compress(twoLevels);
    for (const auto& file : {twoLevels, deflated})
        for (const auto& picture : {CompressedPicture::Parse(file), sliced(file)}) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->format, 0x93B0u);
            ASSERT_EQ(picture->levels.size(), 2u);
            EXPECT_EQ(picture->levels[1].width, 4);
            EXPECT_EQ(picture->levels[1].bytes[0], 2);
            EXPECT_EQ(picture->Bytes(), 16u * 5);
            EXPECT_EQ(CompressedPicture::InflatedSize(file), twoLevels.size());
        }

    const std::vector<std::uint8_t> cutShort(twoLevels.begin(), twoLevels.end() - 1);
    const std::vector<std::uint8_t> deflatedCutShort(deflated.begin(), deflated.end() - 12);
    const std::vector<std::uint8_t> saysLarger = [&] {
        std::vector<std::uint8_t> file = deflated;
        file.end()[-4] += 16; // the trailer's size
        return file;
    }();
    const std::vector<std::uint8_t> notOne = Joined({{0}, Level(4, 8, 1)});
    const std::vector<std::uint8_t> mixedBlocks = Joined({Level(4, 8, 1), Level(6, 4, 2)});
    for (const auto* file : {&cutShort, &deflatedCutShort, &saysLarger, &notOne, &mixedBlocks})
        EXPECT_FALSE(CompressedPicture::Parse(*file) || sliced(*file));
    EXPECT_FALSE(CompressedPicture::Parse({}));
}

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

// A camera starts each frame's sort from the last frame's order, which orders that change, renderers that go and new
// ones must not fool. Twelve squares lie on one another; the highest order (then the newest) shows.
TEST_F(GraphicsDrawn, TheTopSpriteShowsAsOrdersChangeAndSpritesComeAndGo)
{
    std::vector<SpriteRenderer*> squares;
    const auto colorOf = [](int i) { return Color32{static_cast<std::uint8_t>(i * 20), 80, 0, 255}; };
    for (int i = 0; i < 12; ++i)
        squares.push_back(&AddSquare(colorOf(i), SortingLayer::Default, i));
    const auto top = [&] { return Graphics::Screenshot().At(60, 70); };
    ASSERT_EQ(top(), colorOf(11));

    const struct {
        int square;
        int order;
        int shows;
    } steps[] = {{11, -1, 10}, {0, 20, 0}, {5, 20, 5}, {0, 21, 0}, {0, 0, 5}, {5, 0, 10}};
    for (const auto& step : steps) {
        squares[step.square]->SetSortingOrder(step.order);
        EXPECT_EQ(top(), colorOf(step.shows)) << "square " << step.square << " at " << step.order;
    }

    squares[10]->GetGameObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(top(), colorOf(9));
    AddSquare(colorOf(12), SortingLayer::Default, 9);
    EXPECT_EQ(top(), colorOf(12));
    squares[3]->SetSortingOrder(9);
    EXPECT_EQ(top(), colorOf(12)) << "the older of two at one order is drawn first";
}

// As GraphicsDrawn, on a device that makes no pixels and only keeps count of what it would make.
class GraphicsCounted : public GraphicsDrawn {
protected:
    void SetUp() override
    {
        application.reset();
        application.emplace(ApplicationOptions{.persistentFolder = scratch.Path(),
                                               .dataFolder = Files::DefaultDataFolder(),
                                               .width = 100,
                                               .height = 100,
                                               .headless = true});
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
    }
};

// The quads' corners are not written for such a device, but it is handed each call that a drawing one would be.
TEST_F(GraphicsCounted, TheSpritesInViewHaveTheirPicturesMadeAsADrawingDeviceWould)
{
    ASSERT_FALSE(Graphics::Device().ProducesPixels());
    SpriteRenderer& first = AddSquare(Red, SortingLayer::Default, 0);
    SpriteRenderer& second = AddSquare(Green, SortingLayer::Default, 1);
    SpriteRenderer& away = AddSquare(Blue, SortingLayer::Default, 2);
    away.GetGameObject().SetPosition({50, 0});
    const TexturePtr overlay = Texture::Create(4, 4, Blue);
    const Connection drawing = Graphics::DrawingOverlay().Subscribe(
        [&](QuadBatch& batch) { batch.Draw(overlay.get(), {0, 0, 10, 10}, {0, 0, 1, 1}, Blue); });
    RunFrames(1);

    for (const SpriteRenderer* square : {&first, &second})
        EXPECT_TRUE(Graphics::Device().Holds(*square->GetSprite()->texture)) << square->SortingOrder();
    EXPECT_TRUE(Graphics::Device().Holds(*overlay));
    EXPECT_FALSE(Graphics::Device().Holds(*away.GetSprite()->texture)) << "out of view";
}

// A camera reads only the renderers that are on: each turned off, on an inactive object or gone, in any order, must
// leave the others drawn.
TEST_F(GraphicsDrawn, OnlyTheSpritesThatAreOnAndOnActiveObjectsShow)
{
    const Color32 colors[] = {Red, Green, Blue};
    std::vector<SpriteRenderer*> squares;
    for (int i = 0; i < 3; ++i)
        squares.push_back(&AddSquare(colors[i], SortingLayer::Default, i));
    const auto top = [&] { return Graphics::Screenshot().At(60, 70); };

    const struct {
        const char* what;
        std::function<void()> step;
        Color32 shows;
    } steps[] = {
        {"the bottom one off", [&] { squares[0]->SetEnabled(false); }, Blue},
        {"the top one off", [&] { squares[2]->SetEnabled(false); }, Green},
        {"the bottom one on", [&] { squares[0]->SetEnabled(true); }, Green},
        {"the middle one's object inactive", [&] { squares[1]->GetGameObject().SetActive(false); }, Red},
        {"the top one on", [&] { squares[2]->SetEnabled(true); }, Blue},
        {"the top one gone while on", [&] { squares[2]->GetGameObject().DestroyImmediate(); }, Red},
        {"the middle one's object active", [&] { squares[1]->GetGameObject().SetActive(true); }, Green},
        {"the middle one gone while off",
         [&] {
             squares[1]->SetEnabled(false);
             squares[1]->GetGameObject().DestroyImmediate();
         },
         Red},
        {"the last one off", [&] { squares[0]->SetEnabled(false); }, Black},
    };
    for (const auto& step : steps) {
        step.step();
        RunFrames(1);
        EXPECT_EQ(top(), step.shows) << step.what;
    }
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

// Each draw after the first of a run without a clip asks nothing more of the device's clipping.
TEST_F(GraphicsDrawn, TheClipIsSetOnlyWhereItChanges)
{
    const std::array textures{Texture::Create(2, 2, Red), Texture::Create(2, 2, Green), Texture::Create(2, 2, Blue)};
    const Connection drawing = Graphics::DrawingOverlay().Subscribe([&](QuadBatch& batch) {
        batch.SetScissor(Rect{0, 0, 100, 80});
        batch.Draw(textures[0].get(), {0, 0, 100, 100}, {0, 0, 1, 1}, {});
        batch.SetScissor(std::nullopt);
        for (const TexturePtr& texture : textures)
            batch.Draw(texture.get(), {0, 0, 50, 50}, {0, 0, 1, 1}, {});
        batch.SetScissor(Rect{0, 0, 10, 10});
        batch.Draw(textures[0].get(), {0, 0, 100, 100}, {0, 0, 1, 1}, {});
    });
    RunFrames(1);
    Graphics::Device().TakeDrawCounts();
    Graphics::Screenshot();
    int draws = 0;
    int changes = 0;
    for (const DrawCounts& part : Graphics::Device().TakeDrawCounts()) {
        draws += part.draws;
        changes += part.scissorChanges;
    }
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(changes, 3);
}

// The game's own pictures, which are decoded a row at a time, and a picture of each of the rows' filters, read as the
// plain decoder reads them, whole or a slice at a time; a picture of another kind goes to it, and a damaged or cut
// one reads as empty.
TEST_F(GraphicsDrawn, APictureReadsAsThePlainDecoderReadsIt)
{
    const auto plainly = [](const std::filesystem::path& file) {
        int width = 0, height = 0;
        stbi_uc* data = stbi_load(file.c_str(), &width, &height, nullptr, 4);
        Image image = Image::Filled(width, height, {});
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<void*>(&image.At(0, height - 1 - y)), data + size_t(y) * width * 4,
                        size_t(width) * 4);
        stbi_image_free(data);
        return image;
    };
    // Three rows of the small pictures at a step, a sliver of the atlases.
    const auto sliced = [](const std::filesystem::path& file) {
        ImageDecoding decoding(file);
        while (!decoding.Step(150)) {
        }
        return decoding.Take();
    };
    // Handed as rows, from the top down, each once, in runs of a quarter of a megabyte at most however many are asked
    // for.
    const auto inRows = [](const std::filesystem::path& file, size_t step) {
        ImageDecoding decoding(file, ImageDecoding::Keeping::Rows);
        Image image = Image::Filled(decoding.Width(), decoding.Height(), {});
        int next = image.height;
        while (!decoding.StepRows(step, [&](const Image& rows, int bottom) {
            EXPECT_EQ(rows.width, image.width);
            EXPECT_EQ(bottom + rows.height, next);
            EXPECT_LE(rows.pixels.size(), size_t{1} << 16);
            next = bottom;
            std::ranges::copy(rows.pixels, image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * image.width);
        })) {
        }
        EXPECT_EQ(next, decoding.Failed() ? next : 0);
        return decoding.Failed() ? Image{} : image;
    };
    // Noise, smooth slopes and flat runs, so that the writer chooses each filter for some row.
    Image mixed = Image::Filled(61, 47, {});
    for (int y = 0; y < mixed.height; ++y)
        for (int x = 0; x < mixed.width; ++x) {
            const auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
            mixed.At(x, y) = y % 3 == 0   ? Color32{noise, std::uint8_t(noise * 3), std::uint8_t(x), 255}
                             : y % 3 == 1 ? Color32{std::uint8_t(x * 4), std::uint8_t(y * 5), 90, std::uint8_t(x + y)}
                                          : Color32{10, 20, 30, 40};
        }
    const std::filesystem::path written = scratch.Path() / "mixed.png";
    ASSERT_TRUE(mixed.SavePng(written));
    const std::filesystem::path rgb = scratch.Path() / "rgb.png";
    const std::uint8_t threeChannels[] = {200, 10, 10, 10, 200, 10};
    ASSERT_TRUE(stbi_write_png(rgb.c_str(), 2, 1, 3, threeChannels, 6));

    const std::filesystem::path art = Files::DefaultDataFolder() / "Art";
    for (const std::filesystem::path& file :
         {art / "Tiles/Tiles.png", art / "Atlases/Ui.png", art / "Backgrounds/Cloud1.png", written, rgb}) {
        const Image image = Image::Load(file);
        EXPECT_GT(image.width, 0) << file;
        EXPECT_TRUE(image.width == plainly(file).width && image.pixels == plainly(file).pixels) << file;
        // A few rows at a time, as a frame decodes a large picture, gives the same pixels.
        EXPECT_TRUE(sliced(file).pixels == image.pixels) << file;
        for (const size_t step : {size_t{150}, SIZE_MAX})
            EXPECT_TRUE(inRows(file, step).pixels == image.pixels) << file << " in rows of " << step;
    }
    EXPECT_TRUE(Image::Load(written).pixels == mixed.pixels);

    std::ifstream whole(written, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    const std::filesystem::path cut = scratch.Path() / "cut.png", damaged = scratch.Path() / "damaged.png";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string spoiled = bytes;
    for (size_t at = 60; at < 90; ++at)
        spoiled[at] = static_cast<char>(0xA5);
    std::ofstream(damaged, std::ios::binary) << spoiled;
    for (const std::filesystem::path& file : {cut, damaged, scratch.Path() / "missing.png"}) {
        EXPECT_TRUE(Image::Load(file).pixels.empty() && sliced(file).pixels.empty()) << file;
        ImageDecoding decoding(file, ImageDecoding::Keeping::Rows);
        EXPECT_TRUE(decoding.StepRows(SIZE_MAX, [](const Image&, int) {}) && decoding.Failed()) << file;
    }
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

// The corners of a square, from its lower left corner.
std::vector<Vertex> SquareCorners(float x, float y, float size, Color32 color)
{
    const QuadBatch::Quad quad = QuadBatch::MakeQuad({x, y, size, size}, {0, 0, 1, 1}, color);
    return {quad.begin(), quad.end()};
}

// The two triangles of each square whose corners start at one of `firsts`.
std::vector<uint32_t> SquareTriangles(std::initializer_list<uint32_t> firsts)
{
    std::vector<uint32_t> list;
    for (uint32_t first : firsts)
        for (uint32_t corner : {0, 1, 2, 0, 2, 3})
            list.push_back(first + corner);
    return list;
}

// Two lists of triangles over one set of vertices, taken turn about: the one wholly in view, the one that crosses the
// view's edge, both where the object has moved them.
TEST_F(GraphicsDrawn, AMeshsListsShowWhetherWhollyInViewOrAcrossItsEdge)
{
    std::vector<Vertex> vertices;
    for (const auto& [x, y, size, color] :
         {std::tuple{0.0f, 0.0f, 2.0f, Red}, {-8.0f, -4.0f, 4.0f, Green}, {-2.0f, 2.0f, 2.0f, Blue}}) {
        const std::vector<Vertex> corners = SquareCorners(x, y, size, color);
        vertices.insert(vertices.end(), corners.begin(), corners.end());
    }
    auto& mesh = GameObject::Create("Mesh").AddComponent<MeshRenderer>();
    mesh.GetGameObject().SetPosition({1, 0});
    mesh.AddSubmesh(vertices, SquareTriangles({4}), nullptr);
    mesh.AddSubmesh(vertices, SquareTriangles({8, 0}), nullptr, 1);

    const Image screen = Graphics::Screenshot();
    EXPECT_EQ(screen.At(70, 60), Red);
    EXPECT_EQ(screen.At(10, 20), Green);
    EXPECT_EQ(screen.At(45, 75), Blue);
    EXPECT_EQ(screen.At(90, 10), Black);
    EXPECT_EQ(mesh.Vertices().size(), 12u);
}

// A kept mesh of such a picture blends where it is drawn larger and takes single texels where smaller, also as the
// same picture goes from one to the other and back, as the world's atlases do when the view is zoomed.
TEST_F(GraphicsDrawn, AKeptMeshSharpWhenSmallerBlendsOnlyWhileItIsDrawnLarger)
{
    Image stripes = Image::Filled(250, 1, Red);
    for (int x = 1; x < stripes.width; x += 2)
        stripes.At(x, 0) = Green;
    const auto material = std::make_shared<Material>();
    material->mainTexture = Texture::Create(std::move(stripes));
    material->mainTexture->SetFilter(TextureFilter::PointWhenSmaller);
    auto& mesh = GameObject::Create("Mesh").AddComponent<MeshRenderer>();
    // The whole picture over the screen's 100 pixels, or 10 of its columns.
    for (const auto& [share, blends] : {std::pair{1.0f, false}, {0.04f, true}, {1.0f, false}, {0.04f, true}}) {
        const QuadBatch::Quad quad = QuadBatch::MakeQuad({-5, -5, 10, 10}, {0, 0, share, 1}, {255, 255, 255, 255});
        mesh.Clear();
        mesh.AddSubmesh(std::vector<Vertex>(quad.begin(), quad.end()), SquareTriangles({0}), material);
        const Image screen = Graphics::Screenshot();
        int mixed = 0;
        for (int x = 0; x < screen.width; ++x)
            mixed += screen.At(x, 50).r > 20 && screen.At(x, 50).g > 20;
        EXPECT_EQ(mixed > 0, blends) << share << " of the picture, " << mixed << " mixed";
    }
}

// The device keeps a mesh's lists from their first draw, and what it draws from then on follows the mesh: made again,
// moved, tinted by a material that changes its vertices, and after a lost context.
TEST_F(GraphicsDrawn, AKeptMeshShowsAsItIsMadeAgainMovedTintedAndAfterALostContext)
{
    auto& mesh = GameObject::Create("Mesh").AddComponent<MeshRenderer>();
    const auto make = [&](Color32 color) {
        mesh.Clear();
        mesh.AddSubmesh(SquareCorners(0, 0, 2, color), SquareTriangles({0}), nullptr);
    };
    make(Red);
    RunFrames(2);
    EXPECT_EQ(Graphics::Screenshot().At(55, 55), Red);

    // In the same frame, where a new list may have the address of the one it replaced.
    make(Green);
    EXPECT_EQ(Graphics::Screenshot().At(55, 55), Green);

    mesh.GetGameObject().SetPosition({-4, -4});
    RunFrames(1);
    const Image moved = Graphics::Screenshot();
    EXPECT_EQ(moved.At(15, 15), Green);
    EXPECT_EQ(moved.At(55, 55), Black);

    const MaterialPtr tint = std::make_shared<Material>();
    mesh.SetSharedMaterial(tint);
    mesh.Clear();
    mesh.AddSubmesh(SquareCorners(0, 0, 2, {255, 255, 255, 255}), SquareTriangles({0}), tint);
    tint->color = {0, 0, 1, 1};
    RunFrames(1);
    EXPECT_EQ(Graphics::Screenshot().At(15, 15), Blue);
    tint->color = {1, 0, 0, 1};
    EXPECT_EQ(Graphics::Screenshot().At(15, 15), Red);

    tint->color = {1, 1, 1, 1};
    RunFrames(1);
    const Image before = Graphics::Screenshot();
    Graphics::Device().Restore();
    RunFrames(1);
    EXPECT_TRUE(Graphics::Screenshot().pixels == before.pixels);
    EXPECT_EQ(before.At(15, 15), (Color32{255, 255, 255, 255}));
}

// A kept list far wider than the view, as a chunklet's across the view's edge: every square in view shows, whichever
// of its triangles the device leaves out, where the list is first drawn and after its object has moved.
TEST_F(GraphicsDrawn, AKeptListWiderThanTheViewShowsEverySquareInIt)
{
    constexpr std::array Colors{Red, Green, Blue};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> firsts;
    for (int square = 0; square < 60; ++square) {
        const std::vector<Vertex> corners = SquareCorners(static_cast<float>(square - 30), 0, 1, Colors[square % 3]);
        firsts.push_back(static_cast<uint32_t>(vertices.size()));
        vertices.insert(vertices.end(), corners.begin(), corners.end());
    }
    std::vector<uint32_t> triangles;
    for (uint32_t first : firsts)
        for (uint32_t corner : {0, 1, 2, 0, 2, 3})
            triangles.push_back(first + corner);
    auto& mesh = GameObject::Create("Mesh").AddComponent<MeshRenderer>();
    mesh.AddSubmesh(vertices, triangles, nullptr);

    for (const Vector2& position : {Vector2(0, 0), Vector2(12, 1), Vector2(-24.25f, 2)}) {
        mesh.GetGameObject().SetPosition(position);
        for (int frame = 0; frame < 2; ++frame) {
            const Image screen = Graphics::Screenshot();
            for (int x = 5; x < 100; x += 10) {
                const float worldX = static_cast<float>(x) / 10 - 5 - position.x;
                const int square = static_cast<int>(std::floor(worldX)) + 30;
                ASSERT_TRUE(square >= 0 && square < 60);
                EXPECT_EQ(screen.At(x, static_cast<int>((position.y + 5.5f) * 10)), Colors[square % 3])
                    << "at " << x << " with the object at " << position.x;
            }
        }
    }
}

// Lists of squares larger than the view, made column by column as a chunklet's or row by row, cut by each of the
// view's edges and corners: every square in view shows. The last list ends with a square over two of its neighbours,
// which must stay on top of them, however the list is cut.
TEST_F(GraphicsDrawn, AKeptListCutByAnyEdgeOfTheViewShowsEverySquareInIt)
{
    constexpr std::array Colors{Red, Green, Blue};
    constexpr Color32 White{255, 255, 255, 255};
    struct Grid {
        int columns;
        int rows;
        bool columnByColumn;
        bool overlapped;
    };
    for (const Grid grid : {Grid{6, 60, true, false}, Grid{60, 6, true, false}, Grid{30, 30, true, false},
                            Grid{30, 30, false, false}, Grid{60, 4, false, true}}) {
        const Vector2 corner(static_cast<float>(-grid.columns / 2), static_cast<float>(-grid.rows / 2));
        const Vector2 over = corner + Vector2(static_cast<float>(grid.columns / 2) + 0.5f, 1);
        std::vector<Vertex> vertices;
        const auto add = [&](Vector2 at, Color32 color) {
            const std::vector<Vertex> corners = SquareCorners(at.x, at.y, 1, color);
            vertices.insert(vertices.end(), corners.begin(), corners.end());
        };
        for (int i = 0; i < grid.columns * grid.rows; ++i) {
            const int column = grid.columnByColumn ? i / grid.rows : i % grid.columns;
            const int row = grid.columnByColumn ? i % grid.rows : i / grid.columns;
            add(corner + Vector2(column, row), Colors[(column + 2 * row) % 3]);
        }
        if (grid.overlapped)
            add(over, White);
        std::vector<uint32_t> triangles;
        for (uint32_t first = 0; first < vertices.size(); first += 4)
            for (uint32_t i : {0, 1, 2, 0, 2, 3})
                triangles.push_back(first + i);
        auto& mesh = GameObject::Create("Mesh").AddComponent<MeshRenderer>();
        mesh.AddSubmesh(vertices, triangles, nullptr);

        const float reach = static_cast<float>(std::max(grid.columns, grid.rows)) / 2;
        for (const Vector2& position :
             {Vector2(0, 0), Vector2(reach, 0), Vector2(-reach, 0), Vector2(0, reach), Vector2(0, -reach),
              Vector2(reach, reach), Vector2(-reach + 0.25f, reach - 3), -over - Vector2(0.4f, 0.5f)}) {
            mesh.GetGameObject().SetPosition(position);
            RunFrames(1);
            const Image screen = Graphics::Screenshot();
            for (int i = 0; i < 100; ++i) {
                const Vector2 pixel(static_cast<float>(5 + 10 * (i % 10)), static_cast<float>(5 + 10 * (i / 10)));
                const Vector2 local = pixel / 10.0f + Vector2(0.05f) - 5.0f - position;
                const Vector2 cell = glm::floor(local - corner);
                const bool onTop = grid.overlapped && local.x >= over.x && local.x < over.x + 1 && local.y >= over.y &&
                                   local.y < over.y + 1;
                Color32 expected = Black;
                if (onTop)
                    expected = White;
                else if (cell.x >= 0 && cell.y >= 0 && cell.x < grid.columns && cell.y < grid.rows)
                    expected = Colors[static_cast<int>(cell.x + 2 * cell.y) % 3];
                EXPECT_EQ(screen.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), expected)
                    << grid.columns << " x " << grid.rows << " at " << pixel.x << ", " << pixel.y
                    << " with the object at " << position.x << ", " << position.y;
            }
        }
        mesh.GetGameObject().Destroy();
        RunFrames(1);
    }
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
