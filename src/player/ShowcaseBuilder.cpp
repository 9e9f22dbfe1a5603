/*
 * Turns lists of ids into grids of placed tiles, anchored on a cell worked out from the player's
 * position at each call. Blocks go one at a time through the build manager, while the decorations
 * share a loop that gathers its tiles in a batch and hands them to the world in a single update.
 * No layout is remembered, so erasing meets the earlier squares only while the player stands in
 * the same cell.
 */
#include "player/ShowcaseBuilder.h"

#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "items/drops/DropManager.h"
#include "player/IPlayer.h"
#include "world/EvolvedBlocks.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

using enum ItemId;

// clang-format off
constexpr ItemId TestBlocks[] = {
    Dirt, GreenGrassBlock, Stone, Sand, CopperOre, IronOre, SilverOre, GoldOre, PlatinumOre, ObsidianOre,
    Marble, Granite, AmethystOre, TopazOre, SapphireOre, EmeraldOre, RubyOre, DiamondOre, Ice, Snow,
    JungleGrassBlock, PumpkinBlock, Clay, Mud, GrayBrick, SandstoneBrick, CopperBrick, SilverBrick, GoldBrick,
    PlatinumBrick, ObsidianBrick, MudstoneBrick, IceBrick, SnowBrick, RedBrick, Sandstone, HardenedSand, Glass, Cobweb,
    Chain, LivingWood, LeafBlock, BlueBrick, Hellstone, AshBlock, HellstoneBrick, SiltBlock, CopperBar, IronBar,
    SilverBar, GoldBar, PlatinumBar, ObsidianBar, WoodenBeam,
};
// clang-format on

} // namespace

void ShowcaseBuilder::DropArrow()
{
    _mainInstance.GetDropManager().Drop(ItemSet::GetItemClone(WoodenArrow), {999, 809}, true, true);
}

void ShowcaseBuilder::BuildDecos1x1()
{
    // The ranges include both ends and are laid on without gaps: 40 decorations here, in eight
    // rows.
    BuildDecos({{4300, 4311}, {4370, 4375}, {4420, 4425}, {4450, 4455}, {4480, 4489}}, {1, 1});
}

void ShowcaseBuilder::BuildDecos2x1()
{
    BuildDecos({{4320, 4325}, {4345, 4347}, {4380, 4385}, {4440, 4446}, {4470, 4474}}, {2, 1});
}

// clang-format off
void ShowcaseBuilder::BuildDecos3x2()
{
    // These 51 ids fill ten rows and one place of an eleventh, 15 cells wide and 22 high.
    BuildDecos({{4330, 4335}, {4340, 4342}, {4350, 4355}, {4360, 4365}, {4390, 4401}, {4410, 4412}, {4430, 4434},
                {4460, 4466}, {4490, 4492}}, {3, 2});
}

void ShowcaseBuilder::BuildLargeStala()
{
    // The order of the ranges is the order on the grid. Their ids alternate by threes with those
    // of BuildSmallStala, so a changed range must not run into that list.
    BuildDecos({{4499, 4501}, {4511, 4513}, {4523, 4525}, {4535, 4537}, {4547, 4549}, {4505, 4507}, {4517, 4519},
                {4529, 4531}, {4541, 4543}}, {1, 2});
}

void ShowcaseBuilder::BuildSmallStala()
{
    BuildDecos({{4502, 4504}, {4514, 4516}, {4526, 4528}, {4538, 4540}, {4550, 4552}, {4508, 4510}, {4520, 4522},
                {4532, 4534}, {4544, 4546}}, {1, 1});
}
// clang-format on

void ShowcaseBuilder::BuildSquares(bool erase)
{
    constexpr int Side = 3;
    int index = 0;
    for (const ItemId block : TestBlocks) {
        // The added row leaves one square's height free above the origin. Block 0 starts at (0, 3)
        // from it, and block 13 at (9, 6).
        const Vector2i corner = Origin() + Vector2i(index % 10, index / 10 + 1) * Side;
        for (int i = 0; i < Side * Side; ++i) {
            // The nine cells run left to right, then up: i = 5 is (2, 1).
            _mainInstance.GetBuildManager().Build(&_player, MoveDirection::Right, corner + Vector2i(i % Side, i / Side),
                                                  TileSet::GetTile(erase ? Air : block), true, true, false);
        }
        ++index;
    }
}

void ShowcaseBuilder::BuildDecos(IdRanges decos, Vector2i size)
{
    IWorld& world = _mainInstance.GetWorld();
    EvolvedBlocks batch;
    int index = 0;
    for (const auto& [first, last] : decos) {
        for (int id = first; id <= last; ++id, ++index) {
            // The index runs on across ranges. At size 3 by 2, decoration 7 starts at (6, 2) from
            // the origin.
            const Vector2i corner = Origin() + Vector2i(index % 5 * size.x, index / 5 * size.y);
            for (int piece = 0; piece < size.x * size.y; ++piece) {
                // Each cell of a decoration carries its own piece number, counted left to right,
                // then up: in a 3 by 2 one, piece 4 lies at (1, 1). The number is stored in a
                // byte, so a size may not exceed 256 cells.
                TileData tile{.tileId = static_cast<ItemId>(id), .tileDecorId = static_cast<std::uint8_t>(piece)};
                tile.MarkGeneratedByPlayer(ChunkletLayer::Main);
                TileSettings::SetBlock(corner + Vector2i(piece % size.x, piece / size.x), tile, tile,
                                       ChunkletLayer::Main, world, batch);
            }
        }
    }
    // Sent once after all ranges, so the world handles the whole layout as one change.
    world.UpdateBlock(batch, true, true, true);
}

Vector2i ShowcaseBuilder::Origin() const
{
    return _player.CurrentPosWorld() + Vector2i(5, 5);
}

} // namespace Quorvale
