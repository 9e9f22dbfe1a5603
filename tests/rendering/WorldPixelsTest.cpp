#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "entities/views/EntityGO.h"
#include "rendering/ScreenMaker.h"
#include "support/GameTest.h"
#include "support/Pixels.h"

#include <glm/vec3.hpp>

namespace Quorvale {
namespace {

class WorldDrawn : public Testing::GameTest {
protected:
    static constexpr Vector2i Block = Spawn + Vector2i(14, 4);

    WorldDrawn() : GameTest({.width = 1000, .height = 400, .headless = true, .offscreen = true}) {}

    // The mean colour of the middle of a cell, once light and meshes have caught up.
    glm::vec3 Look(Vector2i cell)
    {
        RunFrames(12);
        const Engine::Camera& camera = *Engine::Camera::Main();
        const Engine::Image screen = Engine::Graphics::RenderToImage(camera, 1000, 400);
        const Vector2i center(camera.WorldToScreenPoint(cell.ToVector2()));
        glm::vec3 sum{};
        for (int i = 0; i < 100; ++i) {
            const Color32 pixel = screen.At(center.x - 5 + i % 10, center.y - 5 + i / 10);
            sum += glm::vec3(pixel.r, pixel.g, pixel.b);
        }
        return sum / 100.0f;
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
    EXPECT_GT(night.b / night.r, day.b / day.r);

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

    GetWorld().UpdateBlock(Block, {}, ChunkletLayer::Main, true, true, true);
    const glm::vec3 wall = Look(Block);
    EXPECT_GT(glm::distance(wall, sky), 40);
    EXPECT_GT(glm::distance(wall, block), 40);
}

TEST_F(WorldDrawn, APortraitShowsTheCreatureAloneAndReturnsItsView)
{
    const int viewsInUse = GetMain().GetPoolManager().UsedObjects<EntityGO>();
    const Engine::SpritePtr icon = GetMain().GetScreenMaker().MakeIcon(EntityId::ZombieForest);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->texture->Pixels().At(256, 250).a, 128);
    EXPECT_EQ(icon->texture->Pixels().At(20, 20).a, 0);
    EXPECT_EQ(GetMain().GetPoolManager().UsedObjects<EntityGO>(), viewsInUse);

    const Rect giant = ScreenMaker::Crop({20, 5});
    EXPECT_TRUE(giant.x >= 0 && giant.width > 460 && giant.width <= 512);
}

} // namespace
} // namespace Quorvale
