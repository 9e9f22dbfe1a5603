/*
 * Checks the baked worlds cell by cell and as places to play in: biomes, materials, support,
 * liquids, chunk records, routes on foot and exact bytes. The parameterised tests share a fixture
 * that holds the world of the given number, with helpers that judge one cell or search one route.
 * Scans over many cells report through Fault, and TearDown fails the test if anything was noted.
 * The plain tests at the end compare worlds with each other or with the files on disk. Rows count
 * upwards.
 */
#include "catalogue/BiomeSet.h"
#include "catalogue/EnumHelper.h"
#include "catalogue/cells/WorldLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "items/crafting/Recipe.h"
#include "worlds/BakedWorld.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Quorvale::Testing {
namespace {

using enum ItemId;
using testing::IsEmpty;

constexpr int Numbers[] = {0, 1, 2, 3, 666};

// Googletest builds a new fixture for each test and number, so faults starts empty every time.
class Template : public testing::TestWithParam<int> {
protected:
    void Fault(std::string_view what, int x, int y)
    {
        if (faults.size() < 20)
            faults.push_back(fmt::format("{}: {} at {},{}", what, world.Tile(x, y), x, y));
    }

    void TearDown() override { EXPECT_THAT(faults, IsEmpty()); }

    // Hands GetBiome the tile counts of the 3 x 3 chunklets around the cell, so the cell must have
    // a neighbour on every side: x = 48 reads columns 0 to 2, but x = 31 would ask for column -1
    // and throw.
    BiomeId BiomeAt(Vector2i cell) const
    {
        std::vector<BiomeSet::TileCount> around;
        for (int column = cell.x / 32 - 1; column <= cell.x / 32 + 1; ++column) {
            for (int row = cell.y / 32 - 1; row <= cell.y / 32 + 1; ++row) {
                for (const auto& [id, count] : world.chunks.at(column).biomeTiles.at(row))
                    around.push_back({id, count});
            }
        }
        return BiomeSet::GetBiome(around, cell, LayerOfRow(cell.y), BiomeId::None);
    }

    // For a body of 2 x 3 cells, by its lower left one. Doors open by themselves.
    bool Fits(int x, int y) const
    {
        for (int i = 0; i < 6; ++i) {
            const int column = x + i % 2;
            const int row = y + i / 2;
            if ((world.IsSolid(column, row) && world.Tile(column, row) != WoodenDoorClosed) ||
                world.At(column, row).ContainsLava())
                return false;
        }
        return true;
    }

    bool HasFooting(int x, int y) const
    {
        // One of the two columns is enough, so a body may stand half over an edge. Rope and water
        // count in the row of the feet, not under it.
        const auto bears = [&](int column) {
            return world.IsSolid(column, y - 1) || world.Tile(column, y - 1) == WoodenPlatform ||
                   world.Tile(column, y) == Rope || world.At(column, y).ContainsWater();
        };
        return bears(x) || bears(x + 1);
    }

    // Walking, swimming, falling and modest jumps, without digging and without going below a row.
    bool CanTravel(Vector2i from, int lowestRow, const std::function<bool(Vector2i)>& hasArrived) const
    {
        constexpr int Jump = 5;
        // The most upward steps left on any arrival at a cell, with -1 for not reached. A cell is
        // opened again only for more lift than before, at most six times (0 to 5), so the search
        // ends.
        std::vector<std::int8_t> mostLift(BakedWorld::Width * BakedWorld::Height, -1);
        std::vector<Vector2i> open;
        const auto enter = [&](int x, int y, int lift) {
            if (y < lowestRow || !Fits(x, y))
                return;
            // Footing renews the whole jump. Straight up from the ground the lift goes 5, 4, 3, 2,
            // 1, 0, which is five rows.
            lift = HasFooting(x, y) ? Jump : std::max(lift, 0);
            if (std::int8_t& known = mostLift[y * BakedWorld::Width + x]; lift > known) {
                known = static_cast<std::int8_t>(lift);
                open.emplace_back(x, y);
            }
        };
        enter(from.x, from.y, 0);
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            if (hasArrived({x, y}))
                return true;
            // NOLINTNEXTLINE(bugprone-signed-char-misuse): below zero is a cell not reached
            const int lift = mostLift[y * BakedWorld::Width + x];
            enter(x, y - 1, 0);
            if (lift > 0)
                enter(x, y + 1, lift - 1);
            for (const int side : {-1, 1}) {
                // A sideways step in the air costs one lift and, with none left, sinks a row as
                // well. The cell beside must fit too, or the body would cut diagonally through a
                // corner.
                if (Fits(x + side, y))
                    enter(x + side, lift > 0 ? y : y - 1, lift - 1);
                // Without lift the call above only tries the row below, so this one lets a falling
                // body step onto a ledge level with it.
                if (Fits(x + side, y) && HasFooting(x + side, y))
                    enter(x + side, y, 0);
            }
        }
        return false;
    }

    // Looks only at a cell's direct support. Ropes and trunks are still proved down to their last
    // link, because the test asks this of each cell in the chain.
    bool IsHeld(const TileData& cell, int x, int y) const
    {
        const ItemId id = cell.tileId;
        const TileSettings& kind = cell.GetTileSettings();
        // Rows of a large object count from its bottom. Decor id 5 in an object three wide is in
        // row 1, so its ground is sought at y - 2, or its ceiling at y + SizeY - 1.
        const int row = kind.IsBigTileEntity() ? cell.tileDecorId / kind.SizeX() : 0;
        const auto joins = [&](int dx, int dy) { return world.Tile(x + dx, y + dy) == id; };
        const auto rests = [&](int dy) {
            return world.IsSolid(x, y + dy) && world.At(x, y + dy).brickStyle == BrickStyle::Full;
        };
        if (EnumHelper::IsUpDecos(id) || id == Banner || id == CopperChandelier)
            return rests(kind.SizeY() - row);
        if (id == Vines || id == Rope)
            return joins(0, 1) || rests(1) || world.Tile(x, y + 1) == WoodenPlatform;
        if (EnumHelper::IsTreeTile(id))
            return cell.tileDecorId == 0   ? rests(-1)
                   : cell.tileDecorId == 7 ? joins(-1, 0)
                   : cell.tileDecorId == 8 ? joins(1, 0)
                                           : joins(0, -1);
        // Leaves lie three to a row, with the tree right under the middle of the lowest. Decor id
        // 5 is the last column of row 1, so the tree must be at x - 1, y - 2.
        if (EnumHelper::IsLeavesTile(id))
            return EnumHelper::IsTreeTile(world.Tile(x + 1 - cell.tileDecorId % 3, y - 1 - cell.tileDecorId / 3));
        if (id == Cactus)
            return rests(-1) || joins(0, -1) || joins(-1, 0) || joins(1, 0);
        if (id == Torch)
            return cell.wallId != Air || rests(-1);
        if (id == Bottle)
            return world.Tile(x, y - 1) == WoodenTable || world.Tile(x, y - 1) == Workbench;
        // Kinds that ask for no ground pass anywhere. For the others each column needs its own
        // full block under the bottom row.
        return !(kind.NeedColliderUnder() || kind.GetPivot() == Pivot::Bottom) || rests(-1 - row);
    }

    bool IsWhole(const TileData& cell, int x, int y) const
    {
        const TileSettings& kind = cell.GetTileSettings();
        const Vector2i origin = kind.TileMainPosition(cell, {x, y});
        int index = 0;
        // The position at index n must hold decor id n. The index stays put when the tile differs,
        // but all_of stops there too, so they cannot drift apart.
        return std::ranges::all_of(kind.GetBigTileDataLocalPositions(cell.faceDirection), [&](Vector2i offset) {
            const TileData& part = world.At(origin.x + offset.x, origin.y + offset.y);
            return part.tileId == cell.tileId && part.tileDecorId == index++;
        });
    }

    const BakedWorld world{GetParam()};
    std::vector<std::string> faults;
};

TEST_P(Template, HasEveryBiomeAndNoStrayPatchesOnItsSurface)
{
    // Neighbouring samples of one biome merge, so a count of 1 means present and in one piece.
    // Snow, Forest, Snow would count Snow twice.
    std::vector<BiomeId> journey;
    // Samples the middle of each chunk but the outermost ones, which lack a neighbour for BiomeAt.
    for (int x = 48; x < BakedWorld::Width - 32; x += 32) {
        const BiomeId biome = BiomeAt({x, world.TopSolidRow(x) + 1});
        if (journey.empty() || journey.back() != biome)
            journey.push_back(biome);
    }
    for (const BiomeId biome : {BiomeId::Desert, BiomeId::Snow, BiomeId::Jungle, BiomeId::Dungeon})
        EXPECT_EQ(std::ranges::count(journey, biome), 1) << testing::PrintToString(journey);
    EXPECT_EQ(std::tuple(journey.front(), journey.back()), std::tuple(BiomeId::Ocean, BiomeId::Ocean));
    EXPECT_EQ(BiomeAt(world.record.worldSpawnPosition), BiomeId::Forest);
    EXPECT_EQ(BiomeAt(world.record.darkSpiritSpawnPosition), BiomeId::Dungeon);
    EXPECT_EQ(BiomeAt({2000, 80}), BiomeId::Hell);

    for (const ChunkRecord& chunk : world.chunks) {
        for (int i = 0; i < ChunkRecord::ChunkletCount; ++i) {
            for (const auto& [id, count] : chunk.biomeTiles[i]) {
                // Chunklets lie one after another in tiles. A cell has both a tile and a wall, so
                // the id decides which is counted.
                const auto cells =
                    std::span(chunk.tiles).subspan(i * ChunkRecord::ChunkletCells, ChunkRecord::ChunkletCells);
                if (std::ranges::count(cells, id, EnumHelper::IsWall(id) ? &TileData::wallId : &TileData::tileId) !=
                    count)
                    Fault("wrong biome count", chunk.x, i * 32);
            }
        }
    }
}

TEST_P(Template, SuppliesEveryRawMaterial)
{
    std::vector<int> tiles(static_cast<int>(Void));
    world.ForEachCell([&](const TileData& cell, int, int) { ++tiles[static_cast<int>(cell.tileId)]; });

    std::map<ItemId, int> needed;
    const std::vector<Recipe> recipes = MakeRecipeBook();
    for (const Recipe& recipe : recipes) {
        for (const RecipeItem& input : recipe.inputItems)
            needed[input.itemId] += input.count;
    }
    // A second pass, since a recipe may use what a later one makes. What remains comes from no
    // recipe.
    for (const Recipe& recipe : recipes)
        needed.erase(recipe.resultItem.itemId);
    needed.erase(Fat); // from creatures

    const std::map<ItemId, ItemId> dugFrom = {
        {Wood, WoodTreeBlock},   {PumpkinBlock, Pumpkin}, {Amethyst, AmethystOre}, {Topaz, TopazOre},
        {Sapphire, SapphireOre}, {Emerald, EmeraldOre},   {Ruby, RubyOre},         {Diamond, DiamondOre},
    };
    for (const auto& [id, count] : needed) {
        const ItemId source = dugFrom.contains(id) ? dugFrom.at(id) : id;
        // Enough for every recipe twice: inputs of 3 and 5 in two recipes add up to 8 and ask for
        // 16 tiles.
        EXPECT_GE(tiles[static_cast<int>(source)], 2 * count) << EnumName(id);
    }
    for (const ItemId ore : {CopperOre, IronOre, SilverOre, GoldOre, PlatinumOre, ObsidianOre, Hellstone})
        EXPECT_GT(tiles[static_cast<int>(ore)], 2000) << EnumName(ore);
    EXPECT_GE(tiles[static_cast<int>(CrystalHeart)] / 4, 50);
}

TEST_P(Template, HasNothingThatFloatsLeaksOrIsCut)
{
    world.ForEachCell([&](const TileData& cell, int x, int y) {
        if (cell.tileId != Air && !IsHeld(cell, x, y))
            Fault("floats", x, y);
        if (cell.GetTileSettings().IsBigTileEntity() && !IsWhole(cell, x, y))
            Fault("cut", x, y);
        if (y == 0 && cell.tileId != Bedrock)
            Fault("no bedrock", x, y);
        if (!cell.ContainsLiquid())
            return;
        if (world.IsSolid(x, y) || cell.depth != TileData::FullDepth)
            Fault("misplaced liquid", x, y);
        // The cell above is left out, as a pool may have an open surface. A closed door is solid
        // but can open, so it does not hold liquid back; a different liquid next door is a leak
        // too.
        for (const Vector2i next : {Vector2i(x - 1, y), Vector2i(x + 1, y), Vector2i(x, y - 1)}) {
            const TileData& other = world.At(next.x, next.y);
            if (other.liquidType != cell.liquidType &&
                (!world.IsSolid(next.x, next.y) || other.tileId == WoodenDoorClosed))
                Fault("leak", x, y);
        }
    });
}

TEST_P(Template, HasOneRecordForEachChestDoorAndCampfire)
{
    // A multiset, so that a second record for the same object shows up as a difference.
    std::multiset<std::tuple<int, int, ItemId>> recorded;
    for (const ChunkRecord& chunk : world.chunks) {
        const auto note = [&](const auto& records) {
            for (const auto& record : records) {
                recorded.emplace(record.worldPos.x, record.worldPos.y, record.itemId);
                EXPECT_EQ(record.worldPos.x / 32 * 32, chunk.x);
            }
        };
        note(chunk.chests);
        note(chunk.doors);
        note(chunk.campfires);
        EXPECT_TRUE(chunk.fillChests && chunk.drops.empty() && chunk.creatures.empty());
    }

    decltype(recorded) standing;
    world.ForEachCell([&](const TileData& cell, int x, int y) {
        // An object of several cells has one record, so one cell stands for it: decor id 0 of a
        // chest or door, 1 of a campfire.
        const bool keyedByOrigin = EnumHelper::IsChest(cell.tileId) || EnumHelper::IsDoor(cell.tileId);
        if ((keyedByOrigin && cell.tileDecorId == 0) || (cell.tileId == Campfire && cell.tileDecorId == 1))
            standing.emplace(x, y, cell.tileId);
    });
    EXPECT_EQ(recorded, standing);
    // Equality alone would also hold if both sets were empty.
    EXPECT_GT(standing.size(), 200u);
}

TEST_P(Template, CanBeTravelledOnFoot)
{
    constexpr int NearTheSurface = 895;
    const WorldData& record = world.record;
    const Vector2i spawn = record.worldSpawnPosition;
    ASSERT_TRUE(Fits(spawn.x, spawn.y) && world.IsSolid(spawn.x, spawn.y - 1));

    // Both directions are searched, because a drop higher than a jump cannot be climbed back. The
    // return starts at row 1000, which may be in mid-air: the search lets the body fall from
    // there.
    for (const int shore : {270, BakedWorld::Width - 270}) {
        EXPECT_TRUE(CanTravel(spawn, NearTheSurface, [&](Vector2i at) { return at.x == shore; })) << "to " << shore;
        EXPECT_TRUE(CanTravel({shore, 1000}, NearTheSurface, [&](Vector2i at) { return at == spawn; }))
            << "from " << shore;
    }
    EXPECT_TRUE(CanTravel(spawn, 0, [](Vector2i at) { return at.y < 100; })) << "to the underworld";

    for (const auto& [a, b] : {std::pair{record.wyvernSpawnPosition, record.wyvernTriggerPosition},
                               {record.darkSpiritSpawnPosition, record.darkSpiritTriggerPosition}}) {
        // The two positions serve as opposite corners: (600, 100) and (660, 140) give the centre
        // (630, 120) and the floor cell (630, 103).
        const Vector2i centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        const Vector2i floor(centre.x, std::min(a.y, b.y) + 3);
        EXPECT_TRUE(a.x != b.x && a.y != b.y && std::abs(centre.x - spawn.x) > 500);
        EXPECT_TRUE(Fits(centre.x - 3, centre.y) && Fits(centre.x + 3, centre.y + 3));
        EXPECT_TRUE(CanTravel(spawn, 0, [&](Vector2i at) { return at == floor; })) << "to the guard at " << centre;
        EXPECT_TRUE(CanTravel(floor, 0, [&](Vector2i at) { return at == spawn; })) << "from the guard at " << centre;
    }
}

// Saved worlds take lost chunks from their template, so no compiler or build option may change one.
// After changing the generator on purpose, put the new sums here.
TEST_P(Template, IsTheSameInEveryBuild)
{
    const std::map<int, std::uint32_t> sums = {
        {0, 827219043u}, {1, 3302177578u}, {2, 3803790194u}, {3, 3800364848u}, {666, 2430797724u}};
    // Unsigned sums wrap at 32 bits alike on every platform. The factor makes order count: bytes
    // 1, 2 give 33, but 2, 1 give 63.
    std::uint32_t sum = 0;
    SaveBytes content;
    for (const ChunkRecord& chunk : world.chunks) {
        ChunkSerializer::Encode(chunk, content);
        for (const std::uint8_t byte : content)
            sum = sum * 31 + byte;
    }
    EXPECT_EQ(sum, sums.at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Baked, Template, testing::ValuesIn(Numbers), testing::PrintToStringParamName());

TEST(Templates, HoldTheListedFilesAndLeadBackToThemselves)
{
    const auto data = Engine::Files::DefaultDataFolder();
    const std::string list = Engine::Files::ReadText(data / PathHelper::TemplateFileList).value();
    const auto names = Engine::Text::Split(Engine::Text::Trim(list), '\n');
    EXPECT_EQ(names.size(), 132u);
    for (const int number : Numbers) {
        const auto folder = data / PathHelper::TemplateFolderName(number);
        EXPECT_TRUE(std::ranges::all_of(names, [&](std::string_view name) { return exists(folder / name); }));
        const WorldData record = WorldSerializer::Decode(Engine::Files::Read(folder / "WorldData").value());
        // The seed stored in a folder must lead back to the number the folder is named by.
        EXPECT_EQ(PathHelper::GetRndBasedOnSeed(record.randomSeed), number);
    }
}

TEST(Templates, UseEveryNaturalKindSomewhere)
{
    // Shared by the four worlds, so a kind need occur in only one, as tile or wall.
    std::vector<bool> used(static_cast<int>(Void));
    for (const int number : {0, 1, 2, 3}) {
        BakedWorld(number).ForEachCell([&](const TileData& cell, int, int) {
            used[static_cast<int>(cell.tileId)] = used[static_cast<int>(cell.wallId)] = true;
        });
    }
    const std::set<ItemId> onlyMade = {
        CopperBrickWall, SilverBrickWall, PlatinumBrickWall, IronBrickWall, Glass, CopperBrick, IronBrick, SilverBrick,
        PlatinumBrick,   Chain,           WoodenDoorOpened,  Water,         Lava,  Air,         Void,
    };
    const TileSettings& notATile = TileSettingsSet::GetTileSettings(GoldenCoin);
    for (const ItemId id : EnumValues<ItemId>()) {
        // Items that share the coin's settings object are skipped as no tiles. The exemptions must
        // come before the lookup: Void is among them, and used has no element for it.
        if (&TileSettingsSet::GetTileSettings(id) != &notATile && !onlyMade.contains(id) && !EnumHelper::IsBar(id)) {
            EXPECT_TRUE(used[static_cast<int>(id)]) << EnumName(id);
        }
    }
}

// A new world is one of these, so the view from the spawn must tell them apart.
TEST(Templates, OpenOnGroundOfTheirOwn)
{
    constexpr int Reach = 16;
    std::vector<std::vector<int>> grounds;
    for (int number = 0; number < 4; ++number) {
        const BakedWorld world(number);
        const Vector2i spawn = world.record.worldSpawnPosition;
        std::vector<int>& ground = grounds.emplace_back();
        // Heights are taken relative to the spawn, so the same hills at another altitude still
        // count as the same view.
        for (int x = spawn.x - Reach; x <= spawn.x + Reach; ++x)
            ground.push_back(world.TopSolidRow(x) - spawn.y);
    }
    for (std::size_t one = 0; one < grounds.size(); ++one) {
        for (std::size_t other = one + 1; other < grounds.size(); ++other) {
            const auto differing =
                std::ranges::count_if(std::views::iota(std::size_t{0}, grounds[one].size()),
                                      [&](std::size_t i) { return grounds[one][i] != grounds[other][i]; });
            // Each of the six pairs must differ in at least 6 of the 33 columns.
            EXPECT_GE(differing, 6) << "worlds " << one << " and " << other;
        }
    }
}

} // namespace
} // namespace Quorvale::Testing
