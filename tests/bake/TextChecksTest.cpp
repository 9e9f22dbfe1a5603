/*
 * Copies the localization sheets into a scratch folder, changes at most one of them by a regular
 * expression, and checks that Bake::CheckTexts names the file and the trouble. ComplaintAbout
 * writes all the sheets anew for each case, so no edit carries over into the next.
 */
#include "bake/texts/TextChecks.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "support/CatalogueTest.h"
#include "ui/localization/Language.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <regex>

namespace Quorvale::Testing {
namespace {

class TextChecks : public CatalogueTest {
protected:
    // Checks a copy of the game's own sheets, in one of which something is replaced.
    std::string ComplaintAbout(const std::string& edited, const std::string& pattern,
                               const std::string& replacement) const
    {
        Bake::Context context;
        context.content = scratch.Path() / "content";
        const AssetBox box("LocalizationBox");
        for (const char* kind : {"Items", "UITexts", "Entities", "Buffs", "Tips", "WorldNames", "NickNames"}) {
            for (const Language language : EnumValues<Language>()) {
                const std::string name = fmt::format("{}Localization{}", kind, language);
                std::string text = *box.GetAsset(name);
                // Each match is replaced. A pattern that matches nothing leaves the sheet whole,
                // and the complaint then comes back empty.
                if (name == edited)
                    text = std::regex_replace(text, std::regex(pattern), replacement);
                Engine::Files::Write(context.content / "localization" / (name + ".csv"), Engine::AsBytes(text));
            }
        }
        try {
            Bake::CheckTexts(context);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(TextChecks, NameTheFileAndTheRow)
{
    // No sheet has an empty name, so nothing is edited: the untouched sheets must pass, or the
    // complaints below would prove nothing about the edits.
    EXPECT_EQ(ComplaintAbout("", "", ""), "");
    // The leading \n ties an id to the start of its row, and .* stops at the row's end. The header
    // is row 1, so the world name put after it is in row 2; $$ in a replacement writes a single $.
    const std::array<std::string, 4> cases[] = {
        {"ItemsLocalizationFrench", "\nRope,.*", "", "Rope has no row"},
        {"UITextsLocalizationEnglish", "\nBuy,.*", "", "Buy has no row"},
        {"TipsLocalizationSpanish", "\nMap,", "\nMoon,Luna\nMap,", "[0-9]+.*Moon is not in"},
        {"BuffsLocalizationGerman", "\nOnFire,", "\nBurning,", "[0-9]+.*Burning already has a row"},
        {"EntitiesLocalizationRussian", "\nPig,.*", "\nPig, ", "[0-9]+.*Name is empty"},
        {"UITextsLocalizationGerman", "\\*\\*", "*", "[0-9]+.*Time has the placeholders"},
        {"UITextsLocalizationPortuguese", "\nBuy,", "\nBuy,買", "[0-9]+.*lack the character U.8CB7"},
        {"UITextsLocalizationFrench", "\nBuy,", "\nBuy,\xE9", "[0-9]+.*not UTF-8"},
        {"WorldNamesLocalizationGerman", "^Name\n", "Name\nA$$\n", "2.*a name has at most"},
    };
    for (const auto& [sheet, pattern, replacement, complaint] : cases)
        EXPECT_THAT(ComplaintAbout(sheet, pattern, replacement),
                    testing::ContainsRegex(fmt::format("{}.csv.*{}", sheet, complaint)));
}

} // namespace
} // namespace Quorvale::Testing
