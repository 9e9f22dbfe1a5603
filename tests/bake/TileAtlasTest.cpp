/*
 * Checks the pictures in the game's data folder against the code that looks cells up in them.
 * LoadAtlas restores a tile atlas to its full grid, through Unpack where the cells are packed, so
 * that the coordinates UVSet gives can be tried directly with CellHasOnlyAlpha. The sprite atlases
 * are checked from their descriptions alone, by the rectangles listed there.
 */
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "engine/files/Files.h"
#include "engine/files/Resources.h"
#include "engine/graphics/Image.h"
#include "rendering/UVSet.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <set>
#include <vector>

namespace Quorvale {
namespace {

using TileAtlas = Testing::EngineTest;
using SpriteAtlases = Testing::EngineTest;

// The whole grid of the blocks', the walls' or the objects' atlases, each cell read where the game finds it in the
// packed files.
Engine::Image Unpack(const AtlasGrid& grid, int side)
{
    // A function that returns a value cannot use ASSERT_NE, so a missing table is reported here
    // and answered with a one-pixel picture instead of being dereferenced.
    EXPECT_NE(grid.packed, nullptr);
    if (!grid.packed)
        return Engine::Image::Filled(1, 1, {0, 0, 0, 0});
    std::vector<Engine::Image> files;
    for (const std::string& file : grid.packed->files)
        files.push_back(Engine::Image::Load(Engine::Files::DataFolder() / file));
    // The files keep the grid's full width and leave out rows, so the cell's size comes from the
    // width: 1024 pixels with 64 cells on a side would make cells of 16.
    const int cell = files.front().width / side;
    EXPECT_LT(files.front().height, side * cell) << "the empty cells of the grid are left out";
    Engine::Image whole = Engine::Image::Filled(side * cell, side * cell, {0, 0, 0, 0});
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            // Place turns a cell of the grid into the file that holds it and its cell there; at()
            // throws if that file is not in the list.
            const AtlasCell place = grid.Place({column, row});
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    whole.At(column * cell + x, row * cell + y) =
                        files.at(place.atlas).At(place.cell.x * cell + x, place.cell.y * cell + y);
        }
    return whole;
}

// The whole grid, where the file holds only the part of it that has cells, as its description says.
Engine::Image LoadAtlas(const std::string& name)
{
    const Engine::Image file = Engine::Image::Load(Engine::Files::DataFolder() / "Art/Tiles" / (name + ".png"));
    const Engine::Json description = Engine::Resources::ReadJson("Art/Tiles/" + name + ".json");
    // One tile of each packed atlas is enough to reach its grid; the last number is the count of
    // cells on a side.
    if (name == "Tiles")
        return Unpack(Helper::GetTileSize({.tileId = ItemId::Dirt}, ChunkletLayer::Main), 64);
    if (name == "Wall")
        return Unpack(Helper::GetTileSize({.wallId = ItemId::DirtWall}, ChunkletLayer::Wall), 32);
    if (name == "NonColliders")
        return Unpack(Helper::GetTileSize({.tileId = ItemId::Torch}, ChunkletLayer::Main), 32);
    if (!description.Has("window"))
        return file;
    const Vector2 size = description["size"].AsVector2();
    const Vector4 window = description["window"].AsVector4();
    Engine::Image whole = Engine::Image::Filled(int(size.x), int(size.y), {0, 0, 0, 0});
    // The window's y counts from the opposite edge to the rows of At, so it is turned over: in a
    // height of 512, a window at y 0 that is 128 high starts at row 384.
    const int bottom = int(size.y - window.y - window.w);
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            whole.At(int(window.x) + x, bottom + y) = file.At(x, y);
    return whole;
}

// The match is exact: 0 asks for an empty cell, 255 for one without a single see-through pixel.
// The position is given in cells, not pixels.
bool CellHasOnlyAlpha(const Engine::Image& atlas, int cellsOnASide, Vector2i cell, std::uint8_t alpha)
{
    const int side = atlas.width / cellsOnASide;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (atlas.At(cell.x * side + x, cell.y * side + y).a != alpha)
                return false;
    return true;
}

TEST_F(TileAtlas, GivesEveryKindOfTheCatalogueCellsOfItsSizeInItsOwnAtlas)
{
    const Engine::Image blocks = LoadAtlas("Tiles"), objects = LoadAtlas("NonColliders");
    const Engine::Json table = Engine::Resources::ReadJson("Art/Tiles/Cells.json");
    EXPECT_TRUE(CellHasOnlyAlpha(objects, 32, {0, 0}, 0));

    for (const ItemId id : EnumValues<ItemId>()) {
        const TileSettings& kind = TileSettingsSet::GetTileSettings(id);
        const bool isDrawn = kind.MultipleTiles() || kind.GetSubmesh() == Submesh::NonColliders;
        if (!isDrawn || kind.GetSubmesh() == Submesh::Water || id == ItemId::Bedrock || id == ItemId::BedrockWall)
            continue;
        SCOPED_TRACE(EnumName(id));
        ASSERT_TRUE(table.Has(EnumName(id)));
        if (kind.IsBigTileEntity()) {
            EXPECT_EQ(std::ssize(table[EnumName(id)].Elements()), kind.SizeX() * kind.SizeY());
            // The cells of one row lie side by side: for an object three wide, cell 2 is two
            // columns to the right of cell 0.
            EXPECT_EQ(UVSet::GetUV(id, std::uint8_t(kind.SizeX() - 1)),
                      UVSet::GetUV(id, 0) + Vector2i(kind.SizeX() - 1, 0));
        }
        if (kind.GetSubmesh() == Submesh::Tiles && !kind.IsTransparent()) {
            EXPECT_TRUE(CellHasOnlyAlpha(blocks, 64, UVSet::GetUV(id, 0), 255)) << "no wall is drawn behind it";
        }
    }
}

TEST_F(TileAtlas, VariesBuriedBlocksFromPlaceToPlaceButNotTheirEdges)
{
    const Engine::Image blocks = LoadAtlas("Tiles");
    std::set<int> columns;
    for (int x = 0; x < 32; ++x) {
        const Vector2i buried = UVSet::GetVariedUV({.tileId = ItemId::Dirt}, ChunkletLayer::Main, {x, 5});
        EXPECT_EQ(buried.y, 63);
        EXPECT_TRUE(CellHasOnlyAlpha(blocks, 64, buried, 255));
        columns.insert(buried.x);
        // With a tileDecorId of 7 the cell is (7, 63) at each x, while the buried block above
        // changes with its place.
        EXPECT_EQ(UVSet::GetVariedUV({.tileId = ItemId::Dirt, .tileDecorId = 7}, ChunkletLayer::Main, {x, 5}),
                  Vector2i(7, 63));
    }
    EXPECT_GT(columns.size(), 4u);
}

} // namespace
// Each sprite atlas keeps its sprites apart by their padding, inside the picture, and wastes little of it.
TEST_F(SpriteAtlases, HoldTheirSpritesApartAndClose)
{
    constexpr int Apart = 8; // twice the padding round each sprite
    int64_t drawn = 0, whole = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Files::DataFolder() / "Art/Atlases")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Engine::Json description = Engine::Resources::ReadJson("Art/Atlases/" + entry.path().filename().string());
        const Vector2 size = description["size"].AsVector2();
        std::vector<Vector4> rects;
        for (const auto& [name, sprite] : description["sprites"].Members()) {
            const Vector4 rect = sprite["rect"].AsVector4();
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.z <= size.x && rect.y + rect.w <= size.y) << name;
            // Each pair is compared once, and one free side is enough: a sprite at x 0 that is 20
            // wide lets another begin at x 28, however their heights overlap.
            for (const Vector4& other : rects)
                EXPECT_TRUE(rect.x + rect.z + Apart <= other.x || other.x + other.z + Apart <= rect.x ||
                            rect.y + rect.w + Apart <= other.y || other.y + other.w + Apart <= rect.y)
                    << name;
            rects.push_back(rect);
            drawn += int64_t(rect.z * rect.w);
        }
        whole += int64_t(size.x * size.y);
    }
    // The share is taken over all the atlases together, so a full large one can make up for a
    // loose small one. Padding counts as waste.
    EXPECT_GT(double(drawn) / double(whole), 0.8);
}

} // namespace Quorvale
