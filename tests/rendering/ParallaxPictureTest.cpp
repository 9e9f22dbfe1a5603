#include "rendering/parallax/ParallaxPicture.h"

#include "engine/files/Files.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/QuadBatch.h"
#include "support/EngineTest.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Quorvale {
namespace {

using Part = ParallaxPicture::Part;

constexpr int Width = 320;
constexpr int Height = 200;
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Magenta{255, 0, 255, 255};

class ParallaxPictureDrawn : public Testing::EngineTest {
protected:
    void SetUp() override
    {
        application.emplace(Engine::ApplicationOptions{.persistentFolder = scratch.Path(),
                                                       .dataFolder = Engine::Files::DefaultDataFolder(),
                                                       .width = Width,
                                                       .height = Height,
                                                       .headless = true,
                                                       .offscreen = true});
    }

    // Over magenta, which shows through wherever a part is left out or blended that ought not to be.
    template <class Drawing>
    static Engine::Image Shot(Drawing&& drawing, Color32 backdrop = Magenta)
    {
        const Engine::Connection connection =
            Engine::Graphics::DrawingOverlay().Subscribe([&](Engine::QuadBatch& batch) {
                batch.Draw(nullptr, {0, 0, Width, Height}, {}, backdrop);
                drawing(batch);
            });
        return Engine::Graphics::Screenshot();
    }
};

// Its solid part drawn without blending and the rest blended look as the whole picture in one quad does, magnified over
// its edges or shrunk, and cut off by a floor; until it is drawn, it holds no pixels.
TEST_F(ParallaxPictureDrawn, ItsSolidPartUnblendedAndTheRestLookAsTheWhole)
{
    const Engine::MaterialPtr opaque = std::make_shared<Engine::Material>();
    opaque->blend = Engine::BlendMode::Opaque;
    const struct {
        const char* picture;
        Rect area;
        float floor;
    } cases[] = {
        {"ForestTrees", {-37, -420, 960, 600}, -1000},
        {"ForestTrees", {0, 40, 320, 100}, 60},
        {"ForestHills", {-200, -150, 800, 320}, 20},
        {"EarthCaveRim", {-11, 60, 700, 80}, -1000},
    };
    for (const auto& [name, area, floor] : cases) {
        SCOPED_TRACE(name);
        const ParallaxPicture picture(name);
        ASSERT_GT(picture.PixelSize().x, 1);
        const Engine::TexturePtr texture = Engine::Texture::Load(fmt::format("Art/Backgrounds/{}.png", name));
        // Finding its strips keeps no pixels: the caves' pictures are never drawn above ground.
        EXPECT_FALSE(texture->HoldsPixels());
        const float from = (std::max(floor, area.y) - area.y) / area.height;
        const Engine::Image whole = Shot([&](Engine::QuadBatch& batch) {
            batch.Draw(texture.get(), {area.x, area.y + from * area.height, area.width, (1 - from) * area.height},
                       {0, from, 1, 1 - from}, White);
            picture.DrawFoot(batch, {area.x, floor, area.width, area.y - floor}, White);
        });
        const Engine::Image parts = Shot([&](Engine::QuadBatch& batch) {
            batch.SetMaterial(opaque.get());
            picture.Draw(batch, area, floor, White, Part::Solid);
            picture.DrawFoot(batch, {area.x, floor, area.width, area.y - floor}, White);
            batch.SetMaterial(nullptr);
            picture.Draw(batch, area, floor, White, Part::Rest);
        });

        // The strips' corners interpolate the picture a hair differently, which shows on a few pixels of its soft
        // edges against the magenta.
        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const Color32 one = whole.At(x, y);
                const Color32 other = parts.At(x, y);
                differing +=
                    std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)}) > 2;
            }
        }
        EXPECT_LE(differing, 24);
    }
}

// Below its solid top over a span, nothing behind it shows through, on either side of a strip's edge or over all.
TEST_F(ParallaxPictureDrawn, BelowItsSolidTopOverASpanNothingBehindShows)
{
    const ParallaxPicture picture("ForestTrees");
    const Rect area{-100, -60, 640, 200};
    const auto draw = [&](Engine::QuadBatch& batch) { picture.Draw(batch, area, -1000, White); };
    const Engine::Image overMagenta = Shot(draw);
    const Engine::Image overBlack = Shot(draw, {0, 0, 0, 255});
    const Vector2 spans[] = {{3, 5}, {40, 72}, {150, 151}, {0, Width}, {311, Width}};
    for (const Vector2& span : spans) {
        SCOPED_TRACE(span.x);
        const float top = picture.SolidTopOver(area, span.x, span.y);
        ASSERT_GT(top, 20);
        for (int x = static_cast<int>(span.x); x < static_cast<int>(std::ceil(span.y)); ++x) {
            for (int y = 0; y + 1 <= top && y < Height; ++y)
                ASSERT_EQ(overMagenta.At(x, y), overBlack.At(x, y)) << x << " " << y;
        }
    }
    EXPECT_EQ(picture.SolidTopOver(area, 600, 700), std::numeric_limits<float>::lowest());

    // No span of it is solid higher than its highest, which some span reaches.
    float highest = std::numeric_limits<float>::lowest();
    for (float x = area.x; x < area.Max().x; x += 4)
        highest = std::max(highest, picture.SolidTopOver(area, x, x + 1));
    EXPECT_EQ(highest, picture.SolidTopMost(area));
}

// A strip that lies out of view, or wholly below the floor, asks nothing of what hides it; one in view asks once.
TEST_F(ParallaxPictureDrawn, OnlyItsStripsInViewAskWhatHidesThem)
{
    struct Counted final : ParallaxPicture::Cover {
        float Below(float left, float right) const override
        {
            ++asked;
            EXPECT_TRUE(right >= 0 && left <= Width) << left << " " << right;
            return std::numeric_limits<float>::lowest();
        }
        mutable int asked = 0;
    };
    const ParallaxPicture picture("ForestTrees");
    const struct {
        Rect area;
        float floor;
        bool asks;
    } cases[] = {
        {{-100, -60, 640, 200}, -1000, true},     {{-100, Height + 1, 640, 200}, -1000, false}, // above the view
        {{Width + 1, 0, 640, 200}, -1000, false},                                               // beside it
        {{-900, 0, 640, 200}, -1000, false},      {{-100, -60, 640, 200}, 140, false},          // under the floor
        {{-100, -260, 640, 200}, -1000, false},
    };
    for (const auto& [area, floor, asks] : cases) {
        SCOPED_TRACE(area.x + area.y);
        Counted cover;
        Shot([&](Engine::QuadBatch& batch) {
            for (const Part part : {Part::Solid, Part::Rest})
                picture.Draw(batch, area, floor, White, part, &cover);
        });
        EXPECT_EQ(cover.asked > 0, asks) << cover.asked;
    }
}

// Each strip is two triangles, which cost a software rasteriser more than the few empty pixels that joining its
// neighbours adds: a ragged top is drawn in far fewer strips than it has columns of 16 pixels.
TEST_F(ParallaxPictureDrawn, ARaggedTopTakesFewStrips)
{
    const ParallaxPicture picture("ForestTrees");
    Engine::Graphics::Device().TakeDrawCounts();
    Shot([&](Engine::QuadBatch& batch) { picture.Draw(batch, {0, 0, Width, Height}, -1000, White); });
    size_t indices = 0;
    for (const Engine::DrawCounts& part : Engine::Graphics::Device().TakeDrawCounts())
        indices += part.indices;
    const size_t quads = indices / 6 - 1; // less the backdrop
    EXPECT_LT(quads, static_cast<size_t>(picture.PixelSize().x / 16 / 2));
}

} // namespace
} // namespace Quorvale
