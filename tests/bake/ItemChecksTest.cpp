/*
 * Damages the item tables one piece at a time and checks that CheckItems names the fault.
 * ComplaintAbout writes a whole content folder, runs the check over it and gives back the error's
 * text, or an empty string when nothing is thrown.
 */
#include "bake/items/ItemChecks.h"

#include "catalogue/ItemTable.h"
#include "engine/files/Files.h"
#include "support/CatalogueTest.h"

#include <gmock/gmock.h>
#include <regex>

namespace Quorvale::Testing {
namespace {

namespace Files = Engine::Files;

class ItemChecks : public CatalogueTest {
protected:
    // Checks a copy of the game's own content in which one piece of the item tables is replaced.
    std::string ComplaintAbout(const std::string& pattern, const std::string& replacement) const
    {
        Bake::Context context;
        context.content = scratch.Path() / "content";
        for (const ItemTable& table : ItemTable::All()) {
            // The pattern is tried on every table, so a row removed by name goes from each table
            // that has it.
            const std::string text =
                std::regex_replace(*AssetBox("ItemBox").GetAsset(table.name), std::regex(pattern), replacement);
            Files::Write(context.content / "items" / (std::string(table.name) + ".csv"), Engine::AsBytes(text));
        }
        Files::Write(context.content / "localization/ItemsLocalizationEnglish.csv",
                     Engine::AsBytes(*AssetBox("LocalizationBox").GetAsset("ItemsLocalizationEnglish")));
        std::filesystem::copy(Files::DataFolder() / "Settings", context.content / "settings",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        try {
            Bake::CheckItems(context);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(ItemChecks, NameWhatIsWrongAndWhere)
{
    // Replacing nothing with nothing leaves the content as it is, which must pass, or the cases
    // below could fail for another reason.
    EXPECT_EQ(ComplaintAbout("^$", ""), "");
    // Each case is a pattern, its replacement and a regex for the complaint. A leading \n ties the
    // name to the start of a row, and .* stops at the line's end, so the rows after it stay. For
    // Bucket, $1 puts the first number back and only the second becomes 0.
    const std::array<std::string, 3> cases[] = {
        {"\nIronBow,", "\nTinBow,", "WeaponDataHolder.csv.*[0-9]+.*TinBow"},
        {"\nIronBow,", "\nDirt,", "WeaponDataHolder.csv.*[0-9]+.*Dirt already has a row"},
        {",[0-9]+,Broadsword", ",0,Broadsword", "WeaponDataHolder.csv.*useTime"},
        {"\nWoodenPickaxe,.*", "", "recipe for WoodenPickaxe needs"},
        {"\nCoral,.*", "", "tile Coral needs Coral"},
        {"\nRope,[0-9]+", "\nRope,50", "chest needs Rope to have a maxStackCount"},
        {"Bucket,([0-9]+),Tool,[0-9]+", "Bucket,$1,Tool,0", "shop"},
    };
    for (const auto& [pattern, replacement, complaint] : cases)
        EXPECT_THAT(ComplaintAbout(pattern, replacement), testing::ContainsRegex(complaint));
}

} // namespace
} // namespace Quorvale::Testing
