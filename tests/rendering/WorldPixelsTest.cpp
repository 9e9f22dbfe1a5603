/*
 * Draws a real world offscreen, reads the pixels back and compares mean colours, to check day and
 * night light, what hides what, thin liquid, textures leaving the device, and portraits. A case
 * changes cells round one fixed place, lets frames run until light and meshes have settled, then
 * samples a small patch there. Colours are compared with others taken earlier in the same test,
 * mostly by distance or ratio, so the order of sampling and filling matters.
 */
#include "catalogue/TileSet.h"
#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "entities/views/EntityGO.h"
#include "rendering/Murals.h"
#include "rendering/ScreenMaker.h"
#include "rendering/UVSet.h"
#include "support/GameTest.h"
#include "support/Pixels.h"

#include <glm/vec3.hpp>

namespace Quorvale {
namespace {

class WorldDrawn : public Testing::GameTest {
protected:
    static constexpr Vector2i Block = Spawn + Vector2i(14, 4);

    // The size must match the 1000 by 400 that LookNow renders, since it uses the camera's screen
    // points as pixel positions in that image.
    WorldDrawn() : GameTest({.width = 1000, .height = 400, .headless = true, .offscreen = true}) {}

    // The mean colour of the middle of a cell, once light and meshes have caught up.
    glm::vec3 Look(Vector2i cell) { return Look(cell.ToVector2(), 10, 10); }

    // The mean colour of a patch of pixels round a point of the world.
    glm::vec3 Look(Vector2 point, int width, int height)
    {
        // A change to cells or time reaches the picture only some frames later; sampled sooner,
        // the patch could still show the old state.
        RunFrames(12);
        return LookNow(point, width, height);
    }

    // As the last frame drew it.
    static glm::vec3 LookNow(Vector2 point, int width, int height)
    {
        const Engine::Camera& camera = *Engine::Camera::Main();
        const Engine::Image screen = Engine::Graphics::RenderToImage(camera, 1000, 400);
        const Vector2i center(camera.WorldToScreenPoint(point));
        glm::vec3 sum{};
        for (int i = 0; i < width * height; ++i) {
            // Walks the patch row by row from its lower corner: at 12 by 2, i = 13 is column 1 of
            // row 1, so the pixel at center.x - 5, center.y.
            const Color32 pixel = screen.At(center.x - width / 2 + i % width, center.y - height / 2 + i / width);
            sum += glm::vec3(pixel.r, pixel.g, pixel.b);
        }
        return sum / static_cast<float>(width * height);
    }
};

TEST_F(WorldDrawn, NightIsDarkAndBlueAndATorchWarmsIt)
{
    Fill(Block, Block, ItemId::Stone);
    const glm::vec3 day = Look(Block);

    GetMain().GetFrameEvents().SetTime(18000);
    const glm::vec3 night = Look(Block);
    EXPECT_LT(night.g, day.g * 0.6f);
    EXPECT_GT(night.g, day.g * 0.2f);
    // The ratio of blue to red leaves brightness out, so this tests the tint alone.
    EXPECT_GT(night.b / night.r, day.b / day.r);

    // Three cells to the left, so the patch still samples the stone and sees the torch only by its
    // light.
    Fill(Block + Vector2i(-3, 0), Block + Vector2i(-3, 0), ItemId::Torch);
    const glm::vec3 torchlit = Look(Block);
    EXPECT_GT(torchlit.r, night.r * 1.8f);
    EXPECT_LT(torchlit.b / torchlit.r, night.b / night.r);
}

TEST_F(WorldDrawn, AWallHidesTheSkyAndABlockHidesTheWall)
{
    const glm::vec3 sky = Look(Block);
    Fill(Block, Block, ItemId::Stone);
    const glm::vec3 block = Look(Block);
    Fill(Block, Block, ItemId::RedBrickWall);
    EXPECT_LT(glm::distance(Look(Block), block), 15);

    // Empty tile data on the main layer takes the stone away and leaves the wall behind it.
    GetWorld().UpdateBlock(Block, {}, ChunkletLayer::Main, true, true, true);
    const glm::vec3 wall = Look(Block);
    EXPECT_GT(glm::distance(wall, sky), 40);
    EXPECT_GT(glm::distance(wall, block), 40);
}

// The backgrounds are left out behind buried ground, but a hole shows them from the first frame that draws it open.
TEST_F(WorldDrawn, AHoleInTheGroundShowsTheBackgroundAtOnce)
{
    const glm::vec3 open = Look(Block);
    Fill(Block - Vector2i(3, 3), Block + Vector2i(3, 3), ItemId::Dirt);
    const glm::vec3 buried = Look(Block);
    // The two looks must lie over 40 apart for the loop below to tell them apart: a colour within
    // 15 of both would put them at most 30 apart.
    ASSERT_GT(glm::distance(open, buried), 40);

    GetWorld().UpdateBlock(Block, {}, ChunkletLayer::Main, true, true, true);
    glm::vec3 shown = buried;
    // Stops at the first frame that no longer looks buried. It steps with LookNow, as Look would
    // run 12 frames and skip the one in question.
    for (int frame = 0; frame < 10 && glm::distance(shown, buried) < 15; ++frame) {
        RunFrames(1);
        shown = LookNow(Block.ToVector2(), 6, 6);
        EXPECT_TRUE(glm::distance(shown, buried) < 15 || glm::distance(shown, open) < 15) << frame;
    }
    // Also fails if ten frames pass and the hole still looks buried, which the check in the loop
    // allows.
    EXPECT_LT(glm::distance(shown, open), 15);
}

// The rim of the ground below must not hide it.
TEST_F(WorldDrawn, AThinFilmOfLavaShowsOnTheGround)
{
    const Vector2i pit = Block + Vector2i(0, 1);
    Fill(Block + Vector2i(-1, 0), Block + Vector2i(1, 0), ItemId::Dirt);
    Fill(pit + Vector2i(-1, 0), pit + Vector2i(-1, 0), ItemId::Dirt);
    Fill(pit + Vector2i(1, 0), pit + Vector2i(1, 0), ItemId::Dirt);
    // A cell reaches half a unit either side of its centre, so an eighth of its depth fills from
    // -0.5 to -0.375, and -0.42 lies within the film.
    const Vector2 film = pit.ToVector2() + Vector2(0, -0.42f);
    const glm::vec3 dry = Look(film, 12, 2);

    TileData lava = TileSet::GetEmptyLiquidSource(LiquidType::Lava);
    lava.depth = TileData::FullDepth / 8;
    GetWorld().UpdateBlock(pit, lava, ChunkletLayer::Liquid, true, true, true);
    const glm::vec3 molten = Look(film, 12, 2);
    EXPECT_GT(molten.r, 220) << molten.r << " " << dry.r;
    EXPECT_LT(molten.b, molten.r * 0.5f);
}

// The blocks and the patterns of a place are drawn from atlases of their own, which leave the device while nothing
// shows them and come back, the same, when they are shown again.
TEST_F(WorldDrawn, APlacesPatternsDrawFromTheirOwnAtlasWhichLeavesTheDeviceWhileUnseen)
{
    const auto held = [](const std::string& file) {
        return std::ranges::count(Engine::Graphics::Device().TextureBytes().each, file,
                                  &Engine::TextureCopyBytes::file) > 0;
    };
    const Mural& sand = Murals::Of(ItemId::Sand).pattern.at(0);
    // Atlas 0 is the shared one, expected to stay below, so sand must use another for its leaving
    // to be seen.
    ASSERT_NE(sand.atlas, 0);
    const std::string atlas(Murals::Atlases()[sand.atlas]);
    const AtlasCell blocks =
        Helper::GetTileSize({.tileId = ItemId::Sand}, ChunkletLayer::Main).Place(UVSet::GetUV(ItemId::Sand, 0));
    ASSERT_NE(blocks.atlas, 0);
    const std::string blockAtlas = Helper::AtlasesOf(Submesh::Tiles)[blocks.atlas];
    Fill(Block - Vector2i(3, 3), Block + Vector2i(3, 3), ItemId::Dirt);
    const glm::vec3 dirt = Look(Block);
    Fill(Block - Vector2i(3, 3), Block + Vector2i(3, 3), ItemId::Sand);
    const glm::vec3 shown = Look(Block);
    EXPECT_GT(glm::distance(shown, dirt), 80) << "sand is drawn with the sand's picture";
    EXPECT_TRUE(held(atlas));
    EXPECT_TRUE(held(blockAtlas));

    Fill(Block - Vector2i(3, 3), Block + Vector2i(3, 3), ItemId::Dirt);
    // The sand must be gone from the meshes before the clock moves, or it would still count as
    // shown.
    RunFrames(12);
    Engine::Time::Advance(31); // over half a minute in which nothing shows the sand
    Engine::Graphics::Device().EndFrame();
    EXPECT_FALSE(held(atlas));
    EXPECT_FALSE(held(blockAtlas));
    EXPECT_TRUE(held(Murals::Atlases()[0])) << "the shared atlas stays longer";
    EXPECT_TRUE(held(Helper::AtlasesOf(Submesh::Tiles)[0]));

    Fill(Block - Vector2i(3, 3), Block + Vector2i(3, 3), ItemId::Sand);
    // Look draws the sand again, which must bring both atlases back with the same picture.
    EXPECT_LT(glm::distance(Look(Block), shown), 1);
    EXPECT_TRUE(held(atlas));
    EXPECT_TRUE(held(blockAtlas));
}

TEST_F(WorldDrawn, APortraitShowsTheCreatureAloneAndReturnsItsView)
{
    const int viewsInUse = GetMain().GetPoolManager().UsedObjects<EntityGO>();
    const Engine::SpritePtr icon = GetMain().GetScreenMaker().MakeIcon(EntityId::ZombieForest);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->texture->Pixels().At(256, 250).a, 128);
    // A clear pixel near the corner, beside a solid one near the middle, shows that no world was
    // drawn behind the creature.
    EXPECT_EQ(icon->texture->Pixels().At(20, 20).a, 0);
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<EntityGO>(), viewsInUse);

    const Rect giant = ScreenMaker::Crop({20, 5});
    EXPECT_TRUE(giant.x >= 0 && giant.width > 460 && giant.width <= 512);
}

} // namespace
} // namespace Quorvale
