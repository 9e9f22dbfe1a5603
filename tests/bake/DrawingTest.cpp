/*
 * Bakes small drawings written as text and checks the atlas pictures and descriptions that come
 * out. Each Drawing test has a temporary folder with a palette; it writes its sources, bakes them,
 * and reads the results back or expects an ArtError whose text names the culprit. Sources stay in
 * the folder between the bakes of one test, which is what the tests for rebaking and for changed
 * tables build on.
 */
#include "bake/art/ArtError.h"
#include "bake/art/Picture.h"
#include "bake/art/SpriteAtlases.h"
#include "bake/art/tiles/TileAtlases.h"
#include "engine/files/TemporaryFolder.h"
#include "engine/graphics/Image.h"

#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Drawing : public testing::Test {
protected:
    // The tones run from dark to light: outline, shade, main and highlight. A plain fill takes the
    // third, so fill="blue" gives 0000c0.
    Drawing() { Write("palette.txt", "red 400000 800000 c00000 ff0000\nblue 000040 000080 0000c0 0000ff\n"); }

    void Write(const fs::path& file, const std::string& text) const
    {
        fs::create_directories((folders.source / file).parent_path());
        std::ofstream(folders.source / file) << text;
    }

    // Rewrites the folder's one drawing file. Other sources, such as a shared part or
    // atlases.json, must be written before the call.
    void BakeThings(const std::string& sprites) const
    {
        Write("sprites/Things/things.svg", "<svg>" + sprites + "</svg>");
        BakeSpriteAtlases(folders);
    }

    nlohmann::json Entry(const std::string& sprite) const
    {
        return nlohmann::json::parse(std::ifstream(folders.output / "Atlases/Things.json"))["sprites"][sprite];
    }

    // As 0xRRGGBBAA, from the sprite's top left.
    std::uint32_t Pixel(const std::string& sprite, int x, int y) const
    {
        const auto image = Engine::Image::Load(folders.output / "Atlases/Things.png");
        const nlohmann::json rect = Entry(sprite)["rect"];
        // The rect counts rows down from the top, and At counts them up from the bottom: with a
        // height of 100 and a rect at 10, y 5 is row 84.
        const Color32 color = image.At(rect[0].get<int>() + x, image.height - 1 - rect[1].get<int>() - y);
        return std::uint32_t(color.r) << 24 | std::uint32_t(color.g << 16 | color.b << 8 | color.a);
    }

    // Must stay ahead of `folders`, whose initializer takes its path.
    Engine::TemporaryFolder scratch;
    ArtFolders folders{scratch.Path() / "art", scratch.Path() / "data", scratch.Path() / "sheets",
                       scratch.Path() / "work"};
};

TEST_F(Drawing, IsLitFromTheUpperLeftInItsVariantsColoursHoweverItIsTurned)
{
    BakeThings(R"(<sprite id="*Box" size="64" variants="Red:red Blue:blue">
        <box at="-20 -20 40 40" put="32 32" c="main" only="Red"/>
        <box at="-20 -20 40 40" put="32 32 -1 90" c="main" only="Blue"/></sprite>)");

    // The box spans 12 to 52, so these columns fall on the outline, the lit edge, the middle and
    // the shaded edge. The blue box is also put with -1 and 90, yet must show the same tones at
    // the same columns: the light belongs to the picture, not to the part.
    for (const auto& [x, tone] : {std::pair{11, 0x40u}, {13, 0xffu}, {32, 0xc0u}, {50, 0x80u}}) {
        EXPECT_EQ(Pixel("RedBox", x, 32), tone << 24 | 0xff) << x;
        EXPECT_EQ(Pixel("BlueBox", x, 32), tone << 8 | 0xff) << x;
    }
    EXPECT_EQ(Pixel("RedBox", 8, 32), 0x40000000u) << "the outline's colour is bled outwards";
}

TEST_F(Drawing, KeepsItsPivotAndBorderThroughTrimmingAndScaling)
{
    BakeThings(R"(<sprite id="Limb" scale="2"><box at="-2 -2 19 9" fill="red"/></sprite>
        <sprite id="Panel" size="20 40" scale="1.5" origin="5 30" border="2 4 6 8"><box at="0 0 9 9" fill="red"/></sprite>)");

    EXPECT_EQ(Entry("Limb")["rect"][2], 40);
    // Scaled by 2 the box is 38 by 18, and a pixel on each side makes it 40 by 20. The origin is 5
    // pixels from the left, 5 / 40 = 0.125, and 5 from the top, which counted from the bottom is
    // 15 / 20 = 0.75.
    EXPECT_EQ(Entry("Limb")["pivot"], nlohmann::json({0.125, 0.75}));
    // The origin 5 30 in 20 by 40 gives 5 / 20, and 10 / 40 from the bottom. The border is
    // multiplied by 1.5.
    EXPECT_EQ(Entry("Panel")["pivot"], nlohmann::json({0.25, 0.25}));
    EXPECT_EQ(Entry("Panel")["border"], nlohmann::json({3, 6, 9, 12}));
}

// The game leaves out the middle of a frame that is empty there and in the pixels round it that filtering reads, at
// each level of the atlas (here three), and in the compressed picture's blocks.
TEST_F(Drawing, SaysWhichFramesAreHollow)
{
    // The middle starts 30 in. Half of a stroke lies inside the edge, and 17 pixels more must be
    // clear: 2 + 17 = 19 leaves Frame's middle empty, while 22 + 17 = 39 reaches into Thick's.
    // Ring has no border and so no middle.
    BakeThings(R"(<sprite id="Frame" size="80" border="30"><box at="0 0 80 80" stroke="red" w="4"/></sprite>
        <sprite id="Thick" size="80" border="30"><box at="0 0 80 80" stroke="red" w="44"/></sprite>
        <sprite id="Panel" size="80" border="30"><box at="0 0 80 80" fill="red"/></sprite>
        <sprite id="Ring" size="80"><box at="0 0 80 80" stroke="red" w="4"/></sprite>)");

    EXPECT_EQ(Entry("Frame")["hollow"], true);
    for (const char* filled : {"Thick", "Panel", "Ring"})
        EXPECT_FALSE(Entry(filled).contains("hollow")) << filled;
}

// Insets from the sides, left, bottom, right and top: of a part that shows nothing and of one that hides what is under
// it, in the atlas's pixels and those round them that filtering reads, at each of its three levels and in the
// compressed picture's blocks. A part too small to be worth the game's while is left unsaid.
TEST_F(Drawing, SaysWhatOfASpriteShowsNothingAndWhatHidesWhatIsUnderIt)
{
    BakeThings(R"(<sprite id="Ring" size="80"><box at="0 0 80 80" stroke="red" w="4"/></sprite>
        <sprite id="Floor" size="200"><box at="0 80 200 120" fill="red"/></sprite>
        <sprite id="Dot" size="160"><oval at="40 40 4" fill="red"/></sprite>)");

    EXPECT_EQ(Entry("Ring")["empty"], nlohmann::json({19, 19, 19, 19}));
    EXPECT_FALSE(Entry("Ring").contains("opaque"));
    EXPECT_EQ(Pixel("Floor", 100, 150) & 0xff, 0xffu) << "the box lies at the bottom";
    // The box covers rows 80 to 200 and is drawn in by 17 on each side, so the top inset is 80 +
    // 17 = 97. The empty part above it stops 17 short of the box, 120 + 17 = 137 from the bottom,
    // and reaches the sprite's other edges.
    EXPECT_EQ(Entry("Floor")["opaque"], nlohmann::json({17, 17, 17, 97}));
    EXPECT_EQ(Entry("Floor")["empty"], nlohmann::json({0, 137, 0, 0}));
    EXPECT_FALSE(Entry("Dot").contains("opaque"));
    EXPECT_EQ(Entry("Dot")["empty"].size(), 4u);
}

TEST_F(Drawing, IsBakedAgainOnlyWhenItOrAPartItUsesChanges)
{
    const std::string sprite = R"(<sprite id="Dot" size="8"><use href="../../parts.svg#dot"/></sprite>)";
    Write("parts.svg", R"(<svg><oval id="dot" at="4 4 4" fill="red"/></svg>)");
    BakeThings(sprite);
    // With the sheet gone, its absence after the next bake shows that nothing was drawn again. The
    // remark changes the file but not the sprite.
    fs::remove(folders.sheets / "Things.png");

    BakeThings(sprite + "<!-- a remark -->");
    EXPECT_FALSE(fs::exists(folders.sheets / "Things.png"));

    Write("parts.svg", R"(<svg><oval id="dot" at="4 4 4" fill="blue"/></svg>)");
    BakeThings(sprite);
    EXPECT_EQ(Pixel("Dot", 4, 4), 0x0000c0ffu);
}

// A folder's table may hand some of its sprites to atlases of their own; an atlas that the table no longer names goes.
TEST_F(Drawing, HandsTheSpritesThatItsTableNamesToAtlasesOfTheirOwn)
{
    const std::string boxes = R"(<sprite id="RedBox" size="8"><box at="0 0 8 8" fill="red"/></sprite>
        <sprite id="BlueBox" size="8"><box at="0 0 8 8" fill="blue"/></sprite>)";
    const auto spritesOf = [&](const std::string& atlas) {
        std::vector<std::string> names;
        const auto description = nlohmann::json::parse(std::ifstream(folders.output / "Atlases" / (atlas + ".json")));
        for (const auto& [name, sprite] : description["sprites"].items())
            names.push_back(name);
        return names;
    };
    Write("sprites/Things/atlases.json", R"({"Red": ["RedBox"]})");
    BakeThings(boxes);
    EXPECT_EQ(spritesOf("Things"), std::vector<std::string>{"BlueBox"});
    EXPECT_EQ(spritesOf("ThingsRed"), std::vector<std::string>{"RedBox"});

    Write("sprites/Things/atlases.json", "{}");
    BakeThings(boxes);
    EXPECT_EQ(spritesOf("Things"), (std::vector<std::string>{"BlueBox", "RedBox"}));
    EXPECT_FALSE(fs::exists(folders.output / "Atlases/ThingsRed.png"));
    EXPECT_FALSE(fs::exists(folders.output / "Atlases/ThingsRed.json"));

    for (const auto& [table, reason] : {std::pair{R"({"Red": ["GreenBox"]})", "no sprite \"GreenBox\""},
                                        {R"({"Red": ["RedBox"], "Warm": ["RedBox"]})", "in more than one atlas"},
                                        {R"({"Red": "RedBox"})", "is not a list of sprites"}}) {
        Write("sprites/Things/atlases.json", table);
        EXPECT_THAT([&] { BakeThings(boxes); },
                    ThrowsMessage<ArtError>(AllOf(HasSubstr("atlases.json"), HasSubstr(reason))));
    }
}

TEST_F(Drawing, FaultsNameTheFileTheSpriteAndTheReason)
{
    // The fourth body closes a loop, as the sprite Bad is its own part. The last oval spans 36 to
    // 44, wholly outside a sprite of size 8.
    for (const auto& [body, reason] : {std::pair{R"(<oval at="4 4 4" c="mauve"/>)", "no \"mauve\""},
                                       {R"(<oval at="4 4" c="red"/>)", "needs 3 to 4 numbers"},
                                       {R"(<use href="#gone"/>)", "no part \"gone\""},
                                       {R"(<use href="#Bad"/>)", "uses itself"},
                                       {R"(<oval at="40 40 4" c="red"/>)", "draws nothing"}})
        EXPECT_THAT([&] { BakeThings(fmt::format(R"(<sprite id="Bad" size="8">{}</sprite>)", body)); },
                    ThrowsMessage<ArtError>(AllOf(HasSubstr("things.svg"), HasSubstr("\"Bad\""), HasSubstr(reason))));
}

TEST_F(Drawing, TileLayoutIsRefusedWhenAnEntryIsUnknownUndrawnOrInTheWay)
{
    Write("tiles/a.svg", R"(<svg><sprite id="Torch"><oval at="0 -9 5" c="red" only="0"/></sprite></svg>)");
    // Torch's one drawing is for piece 0, so a second piece has none. In the last entry Torch
    // takes the cells from 1 1 to 2 2 and meets Bed there.
    for (const auto& [entries, reason] :
         {std::pair{R"(<object id="Torch" pieces="2"/>)", "Torch has no picture"},
          {R"(<object id="Bottle"/>)", "no part \"Bottle\""},
          {R"(<object id="Candle" use="Torch"/>)", "no item Candle"},
          {R"(<object id="Torch" size="2 2" at="1 1"/><object id="Bed" use="Torch" at="2 2"/>)",
           "both want the cell 2 2"}}) {
        Write("tiles/layout.xml", fmt::format(R"(<layout file="a.svg">{}</layout>)", entries));
        EXPECT_THAT([&] { BakeTileAtlases(folders); }, ThrowsMessage<ArtError>(HasSubstr(reason)));
    }
}

// A full disk fails in the first buffered bytes or halfway through the deflate stream; neither leaves a short file
// unreported.
TEST(Picture, SaysWhenItsFileCannotBeWritten)
{
    for (const int side : {4, 1024}) {
        Picture noise(side, side);
        std::uint32_t seed = 1;
        // Noise hardly compresses, so the large picture has plenty of data to write. The top byte
        // makes each pixel opaque.
        for (std::uint32_t& pixel : noise.Pixels())
            pixel = 0xff000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
        // Cairo has to be told of pixels written directly to the surface's memory before it uses
        // the surface again.
        cairo_surface_mark_dirty(noise.Surface());
        EXPECT_THAT([&] { noise.Save("/dev/full"); }, ThrowsMessage<ArtError>(HasSubstr("/dev/full"))) << side;
    }
}

} // namespace
} // namespace Quorvale::Bake
