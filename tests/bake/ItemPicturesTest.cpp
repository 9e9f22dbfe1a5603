#include "bake/items/ItemPictures.h"

#include "catalogue/ItemTable.h"
#include "engine/files/Files.h"
#include "support/CatalogueTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Testing {
namespace {

namespace Files = Engine::Files;

class ItemPictures : public CatalogueTest {
protected:
    // Bakes the game's weapons alone, of which the first is the wooden sword.
    std::string ComplaintAbout(std::initializer_list<std::string_view> sprites) const
    {
        Bake::Context context;
        context.content = scratch.Path() / "content";
        context.data = Files::DataFolder();
        for (const ItemTable& table : ItemTable::All()) {
            std::string text = *AssetBox("ItemBox").GetAsset(table.name);
            if (table.name != "WeaponDataHolder")
                text.resize(text.find('\n') + 1);
            Files::Write(context.content / "items" / (std::string(table.name) + ".csv"), Engine::AsBytes(text));
        }
        std::string svg = R"(<svg><sprite id="TestPickaxe" also="held"/>)";
        for (const std::string_view attributes : sprites)
            svg += fmt::format("<sprite {}/>", attributes);
        Files::Write(context.content / "art/items/weapons.svg", Engine::AsBytes(svg + "</svg>"));
        Files::Write(context.content / "art/palette.txt", Engine::AsBytes(std::string("wood b98048\n")));
        try {
            Bake::BakeItemPictures(context);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(ItemPictures, AnItemThatLacksOneIsRefusedByName)
{
    using testing::HasSubstr;
    EXPECT_THAT(ComplaintAbout({}), HasSubstr("WoodenSword has no icon"));
    EXPECT_THAT(ComplaintAbout({R"(id="WoodenSword")"}), HasSubstr("no sprite WoodenSword.held"));
    EXPECT_THAT(ComplaintAbout({R"(id="WoodenSword" also="held")"}), HasSubstr("CopperBroadsword has no icon"));
}

} // namespace
} // namespace Quorvale::Testing
