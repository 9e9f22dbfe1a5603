/*
 * Checks the localization sheets and stops the bake with an exception that names the sheet at
 * fault. Building a Sheet already checks its texts and that its keys are unique; the functions
 * after it compare finished sheets. The English UITexts and Buffs sheets are held to the game's
 * enums, and the keyed sheets of the languages are then held to English, so those keys carry over
 * to them. Name sheets are not compared with each other, only checked name by name.
 */
#include "bake/texts/TextChecks.h"

#include "catalogue/ids/BuffId.h"
#include "engine/base/CsvTable.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Utf8.h"
#include "engine/files/Files.h"
#include "engine/text/Font.h"
#include "ui/localization/Language.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Quorvale::Bake {
namespace {

using Engine::CsvTable;
using Row = CsvTable::Row;

constexpr std::string_view KeyedSheets[] = {"Items", "UITexts", "Entities", "Buffs", "Tips"};
// Each language has names of its own, as many as it likes.
constexpr std::string_view NameSheets[] = {"WorldNames", "NickNames"};
constexpr std::size_t LongestName = 50;

// Refuses blank text, broken UTF-8 and characters that the default font lacks. Spaces alone count
// as blank, because the text is trimmed first.
void CheckText(const Row& row, const std::string& column)
{
    const std::string& text = row.String(column);
    if (Engine::Text::Trim(text).empty())
        row.Fail(column + " is empty");
    for (const char32_t character : Engine::Utf8::Decode(text)) {
        if (character == Engine::Utf8::Replacement)
            row.Fail(column + " is not UTF-8");
        // A line break needs no glyph, so it is the one character excused from the font check.
        if (character != U'\n' && !Engine::Font::Default().Has(character))
            row.Fail(fmt::format("the fonts lack the character U+{:04X}", static_cast<unsigned>(character)));
    }
}

// A sheet in which every field is a text that the game can show.
struct Sheet {
    // Members are initialised in the order of their declaration, and Read uses file both for the
    // path and in its error, so file must stay declared before table.
    Sheet(const Context& context, std::string_view kind, Language language)
        : file(fmt::format("{}Localization{}.csv", kind, language)), table(Read(context), file)
    {
        if (table.Rows().empty())
            Fail("there are no rows");
        for (const Row& row : table.Rows()) {
            for (const std::string& column : table.Columns())
                CheckText(row, column);
            // The first column is the key in name sheets as well, so a repeated value there is
            // refused too.
            const std::string& key = row.String(table.Columns().front());
            if (!rows.emplace(key, &row).second)
                row.Fail(key + " already has a row");
        }
    }

    std::string Read(const Context& context) const
    {
        const auto text = Engine::Files::ReadText(context.content / "localization" / file);
        if (!text)
            Fail("the file is missing");
        return *text;
    }

    [[noreturn]] void Fail(std::string_view reason) const
    {
        throw std::runtime_error(fmt::format("{}: {}", file, reason));
    }

    std::string file;
    CsvTable table;
    // The pointers lead into table, so the rows must not move while the sheet is in use, and a
    // copied Sheet would still point into the first one. The transparent std::less<> allows
    // look-ups by string_view.
    std::map<std::string, const Row*, std::less<>> rows; // by the first column
};

// The runs of stars that the game fills in: "* **" for "* h ** min".
std::string PlaceholdersOf(std::string_view text)
{
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A star continues a run if the character before it is a star, otherwise it starts a new
        // one after a space. Looking back is in bounds, since a non-empty result means that i is
        // above 0.
        if (text[i] == '*')
            found += found.empty() || text[i - 1] == '*' ? "*" : " *";
    }
    return found;
}

void CheckTranslation(const Sheet& sheet, const Sheet& english)
{
    // Comes first because the loops below ask both sheets for the same column names.
    if (!std::ranges::equal(sheet.table.Columns(), english.table.Columns()))
        sheet.Fail("the columns are not those of " + english.file);
    for (const auto& [key, original] : english.rows) {
        if (!sheet.rows.contains(key))
            sheet.Fail(fmt::format("{} has no row (see line {} of {})", key, original->Line(), english.file));
    }
    for (const auto& [key, row] : sheet.rows) {
        const auto original = english.rows.find(key);
        // Fail must not return here, as original is dereferenced below.
        if (original == english.rows.end())
            row->Fail(fmt::format("{} is not in {}", key, english.file));
        for (const std::string& column : sheet.table.Columns()) {
            // Order counts as well as number: if English gives "* **", a translation that puts the
            // double star first gives "** *" and is refused.
            const std::string wanted = PlaceholdersOf(original->second->String(column));
            if (const std::string found = PlaceholdersOf(row->String(column)); found != wanted)
                row->Fail(fmt::format("{} has the placeholders '{}' and not '{}'", key, found, wanted));
        }
    }
}

// Goes both ways: an enum value other than None needs a row, and a row needs an enum value. A key
// left behind after a rename therefore fails as surely as a missing one.
template <NamedEnum E>
void CheckKeys(const Sheet& sheet)
{
    for (const E value : EnumValues<E>()) {
        if (EnumName(value) != "None" && !sheet.rows.contains(EnumName(value)))
            sheet.Fail(fmt::format("{} has no row", value));
    }
    for (const auto& [key, row] : sheet.rows) {
        if (!ParseEnum<E>(key))
            row->Fail(key + " is not a key of the game");
    }
}

void CheckNames(const Sheet& sheet)
{
    for (const Row& row : sheet.table.Rows()) {
        const std::string& name = row.String("Name");
        // The length is counted in decoded characters, not bytes: fifty two-byte letters take 100
        // bytes and still pass.
        if (Engine::Utf8::Decode(name).size() > LongestName || name.find('$') != std::string::npos)
            row.Fail(fmt::format("a name has at most {} characters and no '$'", LongestName));
    }
}

} // namespace

void CheckTexts(const Context& context)
{
    CheckKeys<UIText>(Sheet(context, "UITexts", Language::English));
    CheckKeys<BuffId>(Sheet(context, "Buffs", Language::English));
    for (const std::string_view kind : KeyedSheets) {
        const Sheet english(context, kind, Language::English);
        // The Sheet built here lives until the call ends, and its constructor has checked the
        // texts before CheckTranslation starts.
        for (const Language language : EnumValues<Language>())
            CheckTranslation(Sheet(context, kind, language), english);
    }
    for (const std::string_view kind : NameSheets) {
        for (const Language language : EnumValues<Language>())
            CheckNames(Sheet(context, kind, language));
    }
}

} // namespace Quorvale::Bake
