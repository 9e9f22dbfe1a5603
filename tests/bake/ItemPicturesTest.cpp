/*
 * Bakes item pictures from a content folder made up in scratch and checks either the atlases'
 * descriptions or the complaint that comes back. WeaponsOnly lays down the tables and the palette,
 * after which a weapons.svg must be added before Bake::BakeItemPictures is called. The test of
 * places reads the atlases from a data folder of its own; the test of refusals goes through
 * ComplaintAbout, which turns the exception into text.
 */
#include "bake/items/ItemPictures.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/ItemSet.h"
#include "catalogue/ItemTable.h"
#include "engine/files/Files.h"
#include "support/CatalogueTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace Quorvale::Testing {
namespace {

namespace Files = Engine::Files;

class ItemPictures : public CatalogueTest {
protected:
    // The game's weapons alone, of which the first is the wooden sword, to bake into the data folder given.
    Bake::Context WeaponsOnly(const std::filesystem::path& data) const
    {
        Bake::Context context;
        context.content = scratch.Path() / "content";
        context.data = data;
        context.sheets = scratch.Path() / "sheets";
        for (const ItemTable& table : ItemTable::All()) {
            std::string text = *AssetBox("ItemBox").GetAsset(table.name);
            // The other tables keep their header line and lose their rows, so their sheets are
            // still there to be read but add no item that would need a picture.
            if (table.name != "WeaponDataHolder")
                text.resize(text.find('\n') + 1);
            Files::Write(context.content / "items" / (std::string(table.name) + ".csv"), Engine::AsBytes(text));
        }
        Files::Write(context.content / "art/palette.txt", Engine::AsBytes(std::string("wood b98048\n")));
        return context;
    }

    // Each string holds the attributes of one more sprite element. The result is empty when the
    // bake goes through.
    std::string ComplaintAbout(std::initializer_list<std::string_view> sprites) const
    {
        const Bake::Context context = WeaponsOnly(Files::DataFolder());
        // The pickaxe has its icon and its held picture in every case, so that the complaint is
        // about the sprites under test.
        std::string svg = R"(<svg><sprite id="TestPickaxe" also="held"/>)";
        for (const std::string_view attributes : sprites)
            svg += fmt::format("<sprite {}/>", attributes);
        Files::Write(context.content / "art/items/weapons.svg", Engine::AsBytes(svg + "</svg>"));
        try {
            Bake::BakeItemPictures(context);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

// The tiles' table of places hands the items named in it to pictures of their own beside the icons' and the drops'
// atlases; a page that an earlier bake made and this one does not is gone.
TEST_F(ItemPictures, TheItemsOfAPlaceLieInPicturesOfTheirOwn)
{
    const std::filesystem::path data = scratch.Path() / "data";
    const Bake::Context context = WeaponsOnly(data);
    const std::filesystem::path atlases = data / "Art/Atlases";
    std::filesystem::create_directories(atlases);
    for (const char* file : {"TileIcons.png", "TileIcons.json"})
        std::filesystem::copy_file(Files::DataFolder() / "Art/Atlases" / file, atlases / file);
    // No place below is called Dunes, so this stands for the page of an earlier bake. An empty
    // object will do, as the test only looks whether the file still exists.
    Files::Write(atlases / "ItemsDunes.json", Engine::AsBytes(std::string("{}")));
    // A round of wood for each weapon's icon and hand, the test's own pickaxe's, and each buff's icon.
    std::string svg = R"(<svg size="64">)";
    const auto draw = [&](std::string_view id, std::string_view also) {
        svg += fmt::format(R"(<sprite id="{}"{}><oval at="0 0 20" c="wood"/></sprite>)", id, also);
    };
    const std::string weapons = *AssetBox("ItemBox").GetAsset("WeaponDataHolder");
    // Starts behind the header and takes a row's text up to the first comma as the id; a row that
    // begins with a comma gives no sprite.
    for (size_t row = weapons.find('\n') + 1; row < weapons.size(); row = weapons.find('\n', row) + 1)
        if (const std::string id = weapons.substr(row, weapons.find(',', row) - row); !id.empty())
            draw(id, R"( also="held")");
    draw("TestPickaxe", R"( also="held")");
    for (const BuffId id : EnumValues<BuffId>())
        if (id != BuffId::None)
            draw(fmt::format("{}.buff", EnumName(id)), "");
    Files::Write(context.content / "art/items/weapons.svg", Engine::AsBytes(svg + "</svg>"));
    // Sand takes one item by its full name and others by a pattern: CopperBow falls under Copper*,
    // IronBow under neither, so it has to stay in the shared atlases.
    Files::Write(context.content / "art/tiles/atlases.json",
                 Engine::AsBytes(std::string(R"({"Sand": ["WoodenSword", "Copper*"]})")));
    Bake::BakeItemPictures(context);

    const auto sprites = [&](const std::string& atlas) {
        std::set<std::string> names;
        for (const auto& [name, sprite] :
             Engine::Json::Parse(*Files::ReadText(atlases / (atlas + ".json")))["sprites"].Members())
            names.insert(name);
        return names;
    };
    // The descriptions name a sprite by the item's number, not by its enum name.
    const std::string sword = std::to_string(int(ItemId::WoodenSword)), copper = std::to_string(int(ItemId::CopperBow)),
                      iron = std::to_string(int(ItemId::IronBow));
    for (const std::string atlas : {"Items", "Drop"}) {
        EXPECT_THAT(sprites(atlas + "Sand"), testing::IsSupersetOf({sword, copper})) << atlas;
        EXPECT_THAT(sprites(atlas + "Sand"), testing::Not(testing::Contains(iron))) << atlas;
        EXPECT_THAT(sprites(atlas), testing::Contains(iron)) << atlas;
        EXPECT_THAT(sprites(atlas), testing::Not(testing::Contains(sword))) << atlas;
    }
    EXPECT_FALSE(std::filesystem::exists(atlases / "ItemsDunes.json"));
}

// Each case supplies what the one before lacked, so the complaint moves on: no icon, then no held
// picture, then the next weapon, CopperBroadsword.
TEST_F(ItemPictures, AnItemThatLacksOneIsRefusedByName)
{
    using testing::HasSubstr;
    EXPECT_THAT(ComplaintAbout({}), HasSubstr("WoodenSword has no icon"));
    EXPECT_THAT(ComplaintAbout({R"(id="WoodenSword")"}), HasSubstr("no sprite WoodenSword.held"));
    EXPECT_THAT(ComplaintAbout({R"(id="WoodenSword" also="held")"}), HasSubstr("CopperBroadsword has no icon"));
}

} // namespace
} // namespace Quorvale::Testing
