/*
 * Turns text pictures into cells of the world and back, and wraps building and digging in short
 * calls. One table serves both ways: a sign is looked up to paint, and a cell is matched against
 * the entries in order to read. Pictures list the top row first while the world's rows count
 * upwards, so painting and looking both index from the back.
 */
#include "world/WorldTest.h"

#include "catalogue/Item.h"
#include "catalogue/TileSet.h"
#include "items/drops/Drop.h"
#include "items/drops/DropManager.h"

namespace Quorvale::Testing {
namespace {

// Order matters when reading, as the first entry that fits wins: 't' with its wall must come
// before 'T', and 'w' before '.', because the later ones fit with or without a wall.
constexpr std::pair<char, TileData> Legend[] = {
    {'#', {.tileId = ItemId::Stone}},
    {'s', {.tileId = ItemId::Sand}},
    {'B', {.tileId = ItemId::Bedrock}},
    {'O', {.tileId = ItemId::ObsidianOre}},
    {'t', {.tileId = ItemId::Torch, .wallId = ItemId::StoneWall}},
    {'T', {.tileId = ItemId::Torch}},
    {'<', {.tileId = ItemId::Torch, .tileDecorId = 1}},
    {'>', {.tileId = ItemId::Torch, .tileDecorId = 2}},
    {'L', {.tileId = ItemId::Leaves}},
    {'v', {.tileId = ItemId::Vines}},
    {'m', {.tileId = ItemId::Mushroom}},
    {'C', {.tileId = ItemId::Chest_forest_1}},
    {'F', {.tileId = ItemId::Campfire}},
    {'D', {.tileId = ItemId::WoodenDoorClosed}},
    {'d', {.tileId = ItemId::WoodenDoorOpened}},
    {'~', {.liquidType = LiquidType::Water, .depth = TileData::FullDepth}},
    {'^', {.liquidType = LiquidType::Lava, .depth = TileData::FullDepth}},
    {'w', {.wallId = ItemId::StoneWall}},
    {'.', {}},
};

TileData TileOf(char sign)
{
    if (sign >= '0' && sign <= '8')
        return {.tileId = ItemId::WoodTreeBlock, .tileDecorId = static_cast<std::uint8_t>(sign - '0')};
    return std::ranges::find(Legend, sign, &std::pair<char, TileData>::first)->second;
}

char SignOf(TileData tile)
{
    if (tile.tileId == ItemId::WoodTreeBlock)
        return static_cast<char>('0' + tile.tileDecorId);
    for (const auto& [sign, known] : Legend) {
        // Air as the wall of an entry stands for a wall of any kind.
        if (known.tileId != tile.tileId || (known.wallId != ItemId::Air && known.wallId != tile.wallId))
            continue;
        // A torch is told by its side, air by its liquid, and everything else by its tile alone.
        if (tile.tileId == ItemId::Torch ? known.tileDecorId == tile.tileDecorId
                                         : tile.tileId != ItemId::Air || known.liquidType == tile.liquidType)
            return sign;
    }
    return '?';
}

} // namespace

void WorldTest::Put(Vector2i cell, TileData tile)
{
    GetWorld().UpdateBlock(cell, tile, ChunkletLayer::All, true, false, true);
}

void WorldTest::Paint(const Picture& picture)
{
    // The first row gives the width for all. Cells drawn as '.' are written too, which clears what
    // stood there.
    for (int y = 0; y < std::ssize(picture); ++y) {
        for (int x = 0; x < std::ssize(picture[0]); ++x)
            Put(At(x, y), TileOf(picture.rbegin()[y][x]));
    }
}

WorldTest::Picture WorldTest::Look(const Picture& like)
{
    Picture picture = like;
    for (int y = 0; y < std::ssize(picture); ++y) {
        for (int x = 0; x < std::ssize(picture[0]); ++x)
            picture.rbegin()[y][x] = SignOf(GetWorld().GetTileData(At(x, y)));
    }
    return picture;
}

bool WorldTest::Build(ItemId id, Vector2i cell, MoveDirection facing, IPlayer* builder)
{
    return Rules().Build(builder, facing, cell, TileSet::GetTile(id), true, true, false);
}

bool WorldTest::Dig(Vector2i cell, ChunkletLayer layer, IPlayer* digger)
{
    return Rules().Destroy(digger, true, cell, true, true, layer);
}

int WorldTest::Dropped(ItemId id)
{
    int count = 0;
    // Adds up stacks, so one drop of three glass counts as 3.
    for (const Drop* drop : GetMain().GetDropManager().Items())
        count += drop->GetItem()->GetItemId() == id ? drop->GetItem()->StackCount() : 0;
    return count;
}

} // namespace Quorvale::Testing
