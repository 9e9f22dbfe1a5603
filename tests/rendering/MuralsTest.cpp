#include "rendering/Murals.h"
#include "catalogue/TileSet.h"
#include "engine/graphics/Texture.h"
#include "support/EngineTest.h"

#include <cmath>

namespace Quorvale {
namespace {

using MuralPictures = Testing::EngineTest;

// A wholly buried block paints its pattern without blending, so each must be opaque up to a texel round it, which
// filtering reaches at its edges.
TEST_F(MuralPictures, EveryBlockPatternIsOpaqueToItsEdges)
{
    std::vector<Engine::Image> atlases;
    for (const std::string& file : Murals::Atlases()) {
        const Engine::TexturePtr atlas = Engine::Texture::Load(file);
        ASSERT_TRUE(atlas) << file;
        atlases.push_back(atlas->Decoded());
    }
    int patterns = 0;
    for (int id = 0; id < TileSet::TileCount; ++id) {
        const auto tile = static_cast<ItemId>(id);
        // A liquid's patterns are its ripples and its crust, which are blended.
        if (tile == ItemId::Water || tile == ItemId::Lava)
            continue;
        for (const Mural& pattern : Murals::Of(tile).pattern) {
            ++patterns;
            const Engine::Image& image = atlases.at(pattern.atlas);
            const auto texel = [&](float share, int size) { return static_cast<int>(std::round(share * size)); };
            const int left = std::max(texel(pattern.uv.x, image.width) - 1, 0);
            const int bottom = std::max(texel(pattern.uv.y, image.height) - 1, 0);
            const int right = std::min(texel(pattern.uv.Max().x, image.width), image.width - 1);
            const int top = std::min(texel(pattern.uv.Max().y, image.height), image.height - 1);
            int clear = 0;
            for (int y = bottom; y <= top; ++y)
                for (int x = left; x <= right; ++x)
                    clear += image.At(x, y).a != 255 ? 1 : 0;
            EXPECT_EQ(clear, 0) << EnumName(tile);
        }
    }
    EXPECT_GT(patterns, 20);
}

} // namespace
} // namespace Quorvale
