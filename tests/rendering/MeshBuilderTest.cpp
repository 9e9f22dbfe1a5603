/*
 * Builds chunklet meshes from small pictures made of characters and checks the faces, corners and
 * lists that come out. Draw turns a picture into a snapshot, Build makes the mesh and keeps the
 * decor chosen for each cell, and the readers turn vertices back into cells, atlas pictures and
 * heights to compare. A test that changes the snapshot after Draw must call Build again, since the
 * readers see only the last mesh. Tiles, walls and liquids are read by submesh, and the painted
 * layers over or under them by mural layer and atlas.
 */
#include "rendering/meshing/MeshBuilder.h"

#include "rendering/MeshData.h"
#include "rendering/UVSet.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace Quorvale {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// One character for each kind of cell. Draw looks them up with at(), so a character that is not
// listed throws instead of leaving a gap.
const std::map<char, TileData> Legend{
    {'.', {}},
    {'d', {.tileId = ItemId::Dirt}},
    {'n', {.tileId = ItemId::Sand}},
    {'g', {.tileId = ItemId::GreenGrassBlock}},
    {'s', {.tileId = ItemId::Stone}},
    {'c', {.tileId = ItemId::Cobweb}},
    {'o', {.tileId = ItemId::CopperOre}},
    {'h', {.tileId = ItemId::Dirt, .brickStyle = BrickStyle::HalfBrick}},
    {'\\', {.tileId = ItemId::Dirt, .brickStyle = BrickStyle::SlopeTopRight}},
    {'T', {.tileId = ItemId::WoodTreeBlock}},
    {'t', {.tileId = ItemId::Torch}},
    {'=', {.tileId = ItemId::WoodenPlatform}},
    {'|', {.tileId = ItemId::Rope}},
    {'~', {.liquidType = LiquidType::Water, .depth = 64}},
    {',', {.liquidType = LiquidType::Water, .depth = 10}},
    {'^', {.liquidType = LiquidType::Lava, .depth = TileData::FullDepth}},
    {'w', {.wallId = ItemId::DirtWall}},
    {'N', {.wallId = ItemId::SandWall}},
    {'W', {.wallId = ItemId::StoneWall}},
    {'D', {.tileId = ItemId::Dirt, .wallId = ItemId::WoodWall}},
    {'/', {.tileId = ItemId::GreenGrassBlock, .brickStyle = BrickStyle::SlopeTopLeft}},
};

// Kept a plain aggregate, which FieldsAre needs to match its members in this order.
struct Face {
    Vector2i cell;
    Vector2i picture; // in the atlas
    float height;
};

class MeshBuilderTest : public Testing::EngineTest {
protected:
    // The picture's lower-left character is cell (0, 0).
    void Draw(std::vector<std::string_view> rows)
    {
        // Starts from an empty snapshot, so cells outside the picture are air and unlit. It counts
        // as rendered, which makes grass keep its stored page instead of drawing one.
        snapshot = {.isRendered = true};
        for (int y = 0; y < std::ssize(rows); ++y) {
            // The last row of text is y 0: of {"dd", "ss"} the stone lies below and the dirt
            // above.
            for (int x = 0; const char symbol : rows[rows.size() - 1 - y])
                At(x++, y) = Legend.at(symbol);
        }
        Build();
    }

    void Build()
    {
        // One mesh serves all the builds of a test, so the faces of the previous one are released
        // first.
        mesh.Dispose();
        decors = MeshBuilder::CalculateChunkMeshData(snapshot, mesh);
    }

    TileData& At(int x, int y) { return snapshot.tiles[ChunkletSnapshot::Index(x, y)]; }
    // The decors cover the chunklet alone, so both coordinates start at 0, while the snapshot also
    // has a border that can be indexed at -1.
    int Decor(int x, int y) const { return decors[x + y * ChunkletSnapshot::Size]; }

    // A face has six indices, the first of them to its lower-left vertex: face 2 begins at index
    // 12. The four vertices are taken to follow one another, in the order lower left, upper left,
    // upper right, lower right.
    std::span<const Engine::Vertex> Corners(Submesh submesh, size_t face) const
    {
        return mesh.Vertices(MeshData::GetMeshId(submesh)).subspan(mesh.Triangles(submesh)[6 * face], 4);
    }

    // Goes atlas by atlas, so faces from different atlases do not come in the order of their
    // cells. Like Corners it expects four vertices in a row for each face, which does not hold for
    // solid patterns that meet, as these share corners.
    std::vector<std::span<const Engine::Vertex>> Shares(MuralLayer layer) const
    {
        const auto vertices = mesh.Vertices(MeshData::GetMeshId(MeshData::MuralsBefore[static_cast<size_t>(layer)]));
        std::vector<std::span<const Engine::Vertex>> shares;
        for (size_t atlas = 0; atlas < Murals::MostAtlases; ++atlas) {
            const auto triangles = mesh.Triangles(layer, atlas);
            for (size_t i = 0; i < triangles.size(); i += 6)
                shares.push_back(vertices.subspan(triangles[i], 4));
        }
        return shares;
    }

    std::vector<Face> Faces(Submesh submesh) const
    {
        std::vector<Face> faces;
        // The walls' atlas is packed: its cells' size is that in its file.
        const Vector2 cellSize = submesh == Submesh::Wall            ? WallGrid().Of(0).cellSize
                                 : MeshData::GetMeshId(submesh) == 0 ? Vector2(1.0f / 64)
                                                                     : Vector2(1.0f / 32);
        for (size_t face = 0; face < mesh.Triangles(submesh).size() / 6; ++face)
            faces.push_back(FaceFrom(Corners(submesh, face), cellSize));
        return faces;
    }

    // The fringes that lie under a liquid, from the mask atlas.
    std::vector<Face> Shores() const
    {
        std::vector<Face> faces;
        for (const auto share : Shares(MuralLayer::Shore))
            faces.push_back(FaceFrom(share, Vector2(1.0f / 64)));
        return faces;
    }

    // A cell reaches half a unit to each side of its whole number, so a lower-left corner at (1.5,
    // 0.5) belongs to cell (2, 1). The height is the distance from there to the upper-left corner.
    static Face FaceFrom(std::span<const Engine::Vertex> corners, Vector2 cellSize)
    {
        return {Vector2i(corners[0].position + 0.5f), Vector2i(corners[0].uv / cellSize),
                corners[1].position.y - corners[0].position.y};
    }

    static AtlasGrid WallGrid() { return Helper::GetTileSize({.wallId = ItemId::DirtWall}, ChunkletLayer::Wall); }

    // Where the walls' packed atlas holds the cell.
    static auto WallFaceOf(ItemId id, int decor, Vector2i cell)
    {
        // The id and decor give a cell in the atlas's plain layout, and Place turns it into the
        // one that the packed atlas uses.
        return FieldsAre(cell, WallGrid().Place(UVSet::GetUV(id, 0) + Vector2i(decor, 0)).cell, 1);
    }

    static auto FaceOf(ItemId id, int decor, Vector2i cell)
    {
        return FieldsAre(cell, UVSet::GetUV(id, 0) + Vector2i(decor, 0), 1);
    }

    static auto Water(int decor, Vector2i cell, float height) { return FieldsAre(cell, Vector2i(decor, 59), height); }

    ChunkletSnapshot snapshot;
    MeshBuilder::Decors decors{};
    MeshData mesh;
};

// The cell in the middle, (1, 1), is the one judged. For whole blocks the decor adds up the open
// sides: right 1, top 2, left 4, bottom 8. The corner is open at the top and left, 2 + 4 = 6, and
// the block with half bricks at its left and below gets 4 + 8 = 12. Slopes, free-topped half
// bricks, platforms and ropes have numbers of their own.
TEST_F(MeshBuilderTest, ATilesPictureFollowsItsNeighbours)
{
    const struct {
        const char* what;
        std::vector<std::string_view> rows;
        int decor;
    } cases[] = {
        {"alone", {"...", ".d.", "..."}, 15},
        {"buried", {".s.", "dds", ".g."}, 0},
        {"a corner", {"...", ".dd", ".d."}, 6},
        {"water opens the bottom only", {".~.", "~d~", ".~."}, 8},
        {"beside a torch and a tree", {".d.", "tdT", ".d."}, 1},
        {"beside and over half bricks", {".d.", "hdd", ".h."}, 12},
        {"a slope", {"...", "d\\.", "ddd"}, 17},
        {"a half brick", {"...", "dhd", "ddd"}, 16},
        {"a half brick under a tree", {".T.", "dhd", "ddd"}, 2},
        {"a platform between blocks", {"...", "d=s", "..."}, 3},
        {"a platform's left end", {"...", "d==", "..."}, 0},
        {"a platform's right end", {"...", ".=d", "..."}, 2},
        {"a loose platform", {"...", ".=.", "..."}, 1},
        {"a hanging rope", {".s.", "d|.", ".|."}, 10},
    };
    for (const auto& [what, rows, decor] : cases) {
        Draw(rows);
        EXPECT_EQ(Decor(1, 1), decor) << what;
    }
}

TEST_F(MeshBuilderTest, GrassDrawsItsPageOnlyUntilItHasBeenSeen)
{
    Draw({std::string(32, 'g')});
    // A cell not yet rendered draws one of two pages, told apart by decors from 32 up. Among 32
    // cells both must turn up more than four times.
    snapshot.isRendered = false;
    Build();
    const auto firstSeen = decors;
    const auto onSecondPage = std::ranges::count_if(firstSeen, [](int decor) { return decor >= 32; });
    EXPECT_TRUE(onSecondPage > 4 && onSecondPage < 28) << onSecondPage;

    // Stores the drawn decors as the game's tiles would hold them, and then changes the seed. If a
    // rendered cell drew again, the new seed would show in the comparison.
    for (int x = 0; x < 32; ++x)
        At(x, 0).tileDecorId = firstSeen[x];
    snapshot.isRendered = true;
    snapshot.variantSeed = 99;
    Build();
    EXPECT_EQ(decors, firstSeen);
}

TEST_F(MeshBuilderTest, UnlikeBlocksTakeTurnsToOverlapAndOpaqueOnesOverlapClearOnes)
{
    // A fringe's number tells where its owner lies: 21 below, 22 to the left, 23 above and 24 to
    // the right. In the first picture dirt therefore hangs over the stone in column 0, while stone
    // rises over the dirt in column 1.
    Draw({"dd", "ss"});
    EXPECT_THAT(Faces(Submesh::Mask), ElementsAre(FaceOf(ItemId::Dirt, 23, {0, 0}), FaceOf(ItemId::Stone, 21, {1, 1})));
    Draw({"dsd"});
    EXPECT_THAT(Faces(Submesh::Mask),
                ElementsAre(FaceOf(ItemId::Stone, 24, {0, 0}), FaceOf(ItemId::Stone, 22, {2, 0})));
    Draw({"scs"});
    EXPECT_THAT(Faces(Submesh::Mask),
                ElementsAre(FaceOf(ItemId::Stone, 22, {1, 0}), FaceOf(ItemId::Stone, 24, {1, 0})));
    // Grass and dirt count as alike, so neither laps over the other.
    Draw({"gg", "dd"});
    EXPECT_THAT(Faces(Submesh::Mask), IsEmpty());
    // This slope is cut at its upper right, so only its whole sides, the bottom and the left, send
    // out a fringe.
    Draw({"\\"});
    EXPECT_THAT(Faces(Submesh::Mask),
                ElementsAre(FaceOf(ItemId::Dirt, 23, {0, -1}), FaceOf(ItemId::Dirt, 24, {-1, 0})));
}

TEST_F(MeshBuilderTest, LiquidStandsAtItsDepthFillsSlopesAndHasShores)
{
    // Depth 64 stands half a cell high where air is above it, at (0, 1). The cell below has the
    // same depth, but with water on top it is drawn full.
    Draw({"~..", "~.,"});
    EXPECT_THAT(Faces(Submesh::Water),
                ElementsAre(Water(0, {0, 0}, 1), Water(2, {0, 1}, 0.5f), Water(2, {2, 0}, 0.1875f)));

    // The slope at (0, 1) has no liquid of its own and takes the level of the water beside it. The
    // half brick at (1, 0) lies under water and is filled to the top.
    Draw({"\\~s", "dhs"});
    EXPECT_THAT(Faces(Submesh::Water),
                ElementsAre(Water(2, {1, 1}, 0.5f), Water(2, {0, 1}, 0.5f), Water(2, {1, 0}, 1)));
    EXPECT_THAT(Shores(), ElementsAre(FaceOf(ItemId::Stone, 24, {1, 1})));
    // A fringe under a liquid belongs to the shore layer alone; in the mask as well it would be
    // drawn twice.
    EXPECT_THAT(Faces(Submesh::Mask), testing::Not(testing::Contains(FaceOf(ItemId::Stone, 24, {1, 1}))));
}

// Enough that a sea is not one flat colour, and few, for each is a blended quad over the whole cell.
TEST_F(MeshBuilderTest, DeepWaterHasAScatteringOfRipplesAndLavaACrust)
{
    // Named, because the rows are views of it and must stay valid while they are drawn.
    const std::string sea(32, '~');
    Draw(std::vector<std::string_view>(8, sea));
    const size_t ripples = Shares(MuralLayer::Ripples).size();
    EXPECT_GT(ripples, 20u);
    // For 256 cells the limit is 85, so fewer than a third may carry a ripple.
    EXPECT_LT(ripples, 32u * 8 / 3);
    EXPECT_THAT(Shares(MuralLayer::Crust), IsEmpty());

    Draw({"^^", "^^"});
    EXPECT_EQ(Shares(MuralLayer::Crust).size(), 4u);
    EXPECT_THAT(Shares(MuralLayer::Ripples), IsEmpty());
}

TEST_F(MeshBuilderTest, WallsHideBehindBuriedBlocksAndFringeOpenCells)
{
    // A wall also sends fringes into neighbouring cells, so the faces are narrowed down to the
    // cell in question.
    const auto wallsAt = [&](Vector2i cell) {
        auto faces = Faces(Submesh::Wall);
        std::erase_if(faces, [&](const Face& face) { return face.cell != cell; });
        return faces;
    };
    // Each D has both a block and a wall. The middle one has blocks on all four sides and needs no
    // wall behind it; the top one has open sides, where its wall can show.
    Draw({".D.", "DDD", ".D."});
    EXPECT_THAT(wallsAt({1, 1}), IsEmpty());
    EXPECT_EQ(wallsAt({1, 2}).size(), 1u);

    // The open middle gets one face for each kind of wall around it, numbered by the sides where
    // that wall stands: dirt above and below is 2 + 8 = 10, stone at the left is 4.
    Draw({".w.", "W..", ".w."});
    EXPECT_THAT(wallsAt({1, 1}),
                ElementsAre(WallFaceOf(ItemId::DirtWall, 10, {1, 1}), WallFaceOf(ItemId::StoneWall, 4, {1, 1})));
}

TEST_F(MeshBuilderTest, APatternReplacesBuriedCellsAndFadesTowardsTheAir)
{
    // Of nine cells the middle one is covered wholly by its pattern, so only eight keep a tile
    // face.
    Draw({"ddd", "ddd", "ddd"});
    EXPECT_EQ(Faces(Submesh::Tiles).size(), 8u);
    for (const auto share : Shares(MuralLayer::BlockPattern)) {
        for (const Engine::Vertex& corner : share) {
            const Vector2 fromMiddle = glm::abs(corner.position - 1.0f);
            // The corners half a unit from the middle of the picture are those of the buried cell,
            // and there the pattern is opaque. All others are 1.5 away on some axis and clear, so
            // each outer cell fades outwards.
            EXPECT_EQ(corner.color.a, std::max(fromMiddle.x, fromMiddle.y) < 0.51f ? 255 : 0);
        }
    }
    EXPECT_EQ(Shares(MuralLayer::BlockPattern).size(), 8u);
    // Only the middle one is buried all round, and is painted without blending.
    const auto solid = Shares(MuralLayer::SolidPattern);
    ASSERT_EQ(solid.size(), 1u);
    for (const Engine::Vertex& corner : solid.front()) {
        EXPECT_EQ(corner.color.a, 255);
        EXPECT_LT(glm::distance(glm::abs(corner.position - 1.0f), Vector2(0.5f)), 1e-4f);
    }
}

// A place's pattern goes in the list of the atlas that holds it, beside those of the atlas that all places share.
TEST_F(MeshBuilderTest, EachPatternIsListedWithItsAtlas)
{
    const size_t sand = Murals::Of(ItemId::Sand).pattern.at(0).atlas;
    // The test says something only while the two patterns lie in different atlases, so this is
    // settled first.
    ASSERT_EQ(Murals::Of(ItemId::Dirt).pattern.at(0).atlas, 0);
    ASSERT_NE(sand, 0u);
    // Only the middle row is buried, without its ends: columns 1 and 2 are dirt, 3 and 4 sand.
    // Where the two meet they bury each other.
    Draw({"dddnnn", "dddnnn", "dddnnn"});
    const auto vertices =
        mesh.Vertices(MeshData::GetMeshId(MeshData::MuralsBefore[static_cast<size_t>(MuralLayer::SolidPattern)]));
    const auto cellsOf = [&](size_t atlas) {
        std::vector<Vector2i> cells;
        const auto triangles = mesh.Triangles(MuralLayer::SolidPattern, atlas);
        for (size_t i = 0; i < triangles.size(); i += 6)
            cells.emplace_back(vertices[triangles[i]].position + 0.5f);
        return cells;
    };
    EXPECT_THAT(cellsOf(0), ElementsAre(Vector2i(1, 1), Vector2i(2, 1)));
    EXPECT_THAT(cellsOf(sand), ElementsAre(Vector2i(3, 1), Vector2i(4, 1)));
    for (size_t atlas = 1; atlas < Murals::MostAtlases; ++atlas)
        EXPECT_TRUE(atlas == sand || cellsOf(atlas).empty()) << atlas;
    const Mural& pattern = Murals::Of(ItemId::Sand).pattern.front();
    // Being listed with the right atlas is not enough: each corner must also fall inside the
    // pattern's own rectangle there, give or take rounding.
    for (const size_t i : mesh.Triangles(MuralLayer::SolidPattern, sand)) {
        const Vector2 uv = vertices[i].uv;
        EXPECT_TRUE(uv.x >= pattern.uv.x - 1e-5f && uv.x <= pattern.uv.Max().x + 1e-5f &&
                    uv.y >= pattern.uv.y - 1e-5f && uv.y <= pattern.uv.Max().y + 1e-5f);
    }
}

// The cells come column by column, but a view across a chunklet's rows should draw only the rows it shows; and the
// cells that meet share their corners, which are shaded once.
TEST_F(MeshBuilderTest, BuriedPatternsAreListedRowByRowSharingTheirCorners)
{
    Draw({"dddd", "dddd", "dddd", "dddd"});
    const auto vertices =
        mesh.Vertices(MeshData::GetMeshId(MeshData::MuralsBefore[static_cast<size_t>(MuralLayer::SolidPattern)]));
    const auto triangles = mesh.Triangles(MuralLayer::SolidPattern, 0);
    std::vector<Vector2i> cells;
    // Reads through the indices and not four vertices at a time, as neighbouring cells point to
    // the same corners. Each cell must still be two triangles over one whole unit, beginning at
    // its lower left.
    for (size_t i = 0; i < triangles.size(); i += 6) {
        const Vector2 corner = vertices[triangles[i]].position;
        std::vector<Vector2> corners;
        for (const std::uint32_t index : triangles.subspan(i, 6))
            corners.push_back(vertices[index].position - corner);
        EXPECT_THAT(corners, ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 1),
                                         Vector2(1, 0)));
        cells.emplace_back(corner + 0.5f);
    }
    EXPECT_THAT(cells, ElementsAre(Vector2i(1, 1), Vector2i(2, 1), Vector2i(1, 2), Vector2i(2, 2)));
    // The four buried cells form a square of two by two, which has 3 * 3 = 9 distinct corners
    // instead of 4 * 4 = 16. After sorting, unique moves the repeats to the end, and the range it
    // returns begins where the distinct ones stop.
    std::vector<std::uint32_t> shaded(triangles.begin(), triangles.end());
    std::ranges::sort(shaded);
    EXPECT_EQ(std::ranges::distance(shaded.begin(), std::ranges::unique(shaded).begin()), 9);
}

// So do a place's blocks and walls, and the rest go with those of the atlas that all places share.
TEST_F(MeshBuilderTest, EachBlockAndWallIsListedWithItsAtlas)
{
    // Blocks are in the upper row and walls in the lower, in the same columns, so one set of
    // expected columns serves for both submeshes.
    Draw({"ddnn", "wwNN"});
    for (const auto& [submesh, sand] :
         {std::pair{
              Submesh::Tiles,
              Helper::GetTileSize(Legend.at('n'), ChunkletLayer::Main).Place(UVSet::GetUV(ItemId::Sand, 0)).atlas},
          {Submesh::Wall,
           Helper::GetTileSize(Legend.at('N'), ChunkletLayer::Wall).Place(UVSet::GetUV(ItemId::SandWall, 0)).atlas}}) {
        SCOPED_TRACE(EnumName(submesh));
        const auto vertices = mesh.Vertices(MeshData::GetMeshId(submesh));
        const auto columnsOf = [&](size_t atlas) {
            std::set<int> columns;
            const auto triangles = mesh.Triangles(submesh, atlas);
            for (size_t i = 0; i < triangles.size(); i += 6)
                columns.insert(int(std::floor(vertices[triangles[i]].position.x + 0.5f)));
            return columns;
        };
        ASSERT_NE(sand, 0);
        EXPECT_THAT(columnsOf(0), ElementsAre(0, 1));
        EXPECT_THAT(columnsOf(sand), testing::IsSupersetOf({2, 3})) << "with the fringes round the walls";
        for (size_t atlas = 1; atlas < MeshData::MostAtlases; ++atlas)
            EXPECT_TRUE(atlas == sand || columnsOf(atlas).empty()) << atlas;
    }
}

TEST_F(MeshBuilderTest, TurfRunsUnbrokenUpASlope)
{
    // Five cells have an open top: two on the ground, the slope and two on the ledge. The
    // upper-right corner of each share must be the upper-left one of the next, in place and in the
    // picture, or a seam would show.
    Draw({"../gg", "ggggg"});
    const auto turf = Shares(MuralLayer::Trimming);
    ASSERT_EQ(turf.size(), 5u);
    for (size_t i = 1; i < turf.size(); ++i) {
        EXPECT_LT(glm::distance(turf[i - 1][2].position, turf[i][1].position), 1e-4f) << i;
        EXPECT_EQ(turf[i - 1][2].uv, turf[i][1].uv) << i;
    }
}

TEST_F(MeshBuilderTest, NineLeavesShowOneWholeCrownWhereverTheyStand)
{
    // Tries eight neighbouring positions, so that the crown cannot depend on where its first
    // column happens to fall.
    for (int left = 0; left < 8; ++left) {
        Draw({});
        for (std::uint8_t piece = 0; piece < 9; ++piece)
            At(left + piece % 3, piece / 3) = {.tileId = ItemId::Leaves, .tileDecorId = piece};
        Build();
        const auto shares = Shares(MuralLayer::Foliage);
        ASSERT_EQ(shares.size(), 9u);
        // The crown is drawn larger than the three cells of its leaves, from the first share's
        // lower left to the last one's upper right.
        EXPECT_GT(shares[8][2].position.x - shares[0][0].position.x, 5);
        // The shares come column by column, so the one three places on is the neighbour to the
        // right. The two must meet at the same point of the picture.
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(shares[i][2].position, shares[i + 3][1].position);
            EXPECT_EQ(shares[i][2].uv, shares[i + 3][1].uv);
        }
    }
}

TEST_F(MeshBuilderTest, EachCornerIsLitByTheFourCellsThatMeetThere)
{
    Draw({"D"});
    // The second colour channel carries block light and the third sky light, each the sum over
    // four cells times 255 / (4 * 127), rounded down. The lower-left corner has one lit cell of
    // each sort, 63.75, so 63. The upper left has two cells of sky light, 127, and the upper right
    // has four, 255.
    snapshot.lights[ChunkletSnapshot::Index(0, 0)] = {.skyLight = 127};
    snapshot.lights[ChunkletSnapshot::Index(-1, -1)] = {.blockLight = 127};
    for (const Vector2i cell : {Vector2i(0, 1), Vector2i(1, 1), Vector2i(1, 0)})
        snapshot.lights[ChunkletSnapshot::Index(cell.x, cell.y)] = {.skyLight = 127};
    Build();

    const auto corners = Corners(Submesh::Tiles, 0);
    EXPECT_EQ(corners[0].color, (Color32{0, 63, 63, 255}));
    EXPECT_EQ(corners[1].color, (Color32{0, 0, 127, 255}));
    EXPECT_EQ(corners[2].color, (Color32{0, 0, 255, 255}));
    // The wall receives the same light at this corner but shows less of it, 195 against the
    // block's 255.
    EXPECT_EQ(Corners(Submesh::Wall, 0)[2].color, (Color32{127, 0, 195, 255}));
}

TEST_F(MeshBuilderTest, OnlyFacingLeftMirrorsAndNeverAWall)
{
    for (const MoveDirection facing :
         {MoveDirection::Right, MoveDirection::Left, MoveDirection::Up, MoveDirection::Down}) {
        At(0, 0) = {.tileId = ItemId::WoodenChair, .wallId = ItemId::DirtWall, .faceDirection = facing};
        Build();
        // A mirrored face begins at its right edge, so its first corner lies at 0.5 and not at
        // -0.5.
        EXPECT_EQ(Corners(Submesh::NonColliders, 0)[0].position.x, facing == MoveDirection::Left ? 0.5f : -0.5f);
        EXPECT_EQ(Corners(Submesh::Wall, 0)[0].position.x, -0.5f);
    }
}

TEST_F(MeshBuilderTest, SpecialBlocksAreListedByWorldCellAndACampfireOnce)
{
    Draw({"ot"});
    // Set after Draw, which resets the snapshot; hence the second Build.
    snapshot.worldPos = {64, 32};
    // The three parts of one campfire stand at columns 4 to 6. Only the middle one is listed: 64 +
    // 5 = 69.
    for (std::uint8_t part = 0; part < 3; ++part)
        At(4 + part, 0) = {.tileId = ItemId::Campfire, .tileDecorId = part};
    Build();
    EXPECT_THAT(mesh.SpecialBlocks(), UnorderedElementsAre(FieldsAre(Vector2i(64, 32), SpecialBlockType::Ore),
                                                           FieldsAre(Vector2i(65, 32), SpecialBlockType::Torch),
                                                           FieldsAre(Vector2i(69, 32), SpecialBlockType::Campfire)));
}

TEST_F(MeshBuilderTest, TheAtlasAnswersForAnyIdAndDecor)
{
    // Ids and decors without a picture, such as id -5 or decor 200 of a torch, must give cell (0,
    // 0) and not read beyond a table.
    const struct {
        ItemId id;
        std::uint8_t decor;
        Vector2i cell;
    } cases[] = {{ItemId::Dirt, 7, {0, 63}}, {ItemId::Campfire, 1, {17, 21}}, {ItemId::Torch, 200, {0, 0}},
                 {ItemId::Water, 0, {0, 0}}, {ItemId::Void, 0, {0, 0}},       {static_cast<ItemId>(-5), 0, {0, 0}}};
    for (const auto& [id, decor, cell] : cases)
        EXPECT_EQ(UVSet::GetUV(id, decor), cell) << static_cast<int>(id);
    EXPECT_EQ(UVSet::GetUV({.wallId = ItemId::GreenBrickWall, .wallDecorId = 5}, ChunkletLayer::Wall),
              Vector2i(21, 11));
}

} // namespace
} // namespace Quorvale
