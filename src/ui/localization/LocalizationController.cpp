/*
 * Loads a set of CSV sheets for one language and finds texts in them by the names of enum values.
 * The sheets live in one Sheets object, which Load replaces as a whole, so a lookup never mixes
 * languages. Some sheets are indexed by a key column; the others serve only for random picks.
 */
#include "ui/localization/LocalizationController.h"

#include "core/RandomManager.h"
#include "core/assets/AssetBox.h"
#include "engine/base/CsvTable.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/platform/System.h"
#include "persistence/settings/PrefsManager.h"

#include <optional>
#include <unordered_map>

namespace Quorvale {
namespace {

// A table with an optional index. The index holds views and pointers into _table, so the table
// must not change once indexed, and a copied Sheet would still point into the original.
class Sheet final {
public:
    Sheet(const AssetBox& box, std::string_view sheet, Language language, std::string_view keyColumn = {})
    {
        // "Items" in English gives "ItemsLocalizationEnglish".
        const std::string name = fmt::format("{}Localization{}", sheet, language);
        const std::string* text = box.GetAsset(name);
        // Without the asset both members stay empty: lookups fall back to the key and random picks
        // to an empty string.
        if (!text)
            return;
        _table.emplace(*text, name);
        if (keyColumn.empty())
            return;
        // If a key occurs twice, emplace keeps the first row.
        for (const auto& row : _table->Rows())
            _rows.emplace(row.String(keyColumn), &row);
    }

    // `keyKind` is for the log.
    const Engine::CsvTable::Row* Find(const std::string& key, std::string_view keyKind) const
    {
        if (const auto found = _rows.find(key); found != _rows.end())
            return found->second;
        // Tells a row missing from a loaded sheet apart from a sheet that was not loaded or has no
        // table.
        if (_table)
            Log::Error("Localization item data null. {} = {}", keyKind, key);
        else
            Log::Error("Can't find description for {}", key);
        return nullptr;
    }

    std::string Lookup(const std::string& key, std::string_view keyKind, std::string_view column) const
    {
        const auto* row = Find(key, keyKind);
        return row ? row->String(column) : key;
    }

    std::string Random(std::string_view column) const
    {
        // Keeps Next from being asked for a number out of zero rows.
        if (!_table || _table->Rows().empty())
            return {};
        return _table->Rows()[RandomManager::Next(static_cast<int>(_table->Rows().size()))].String(column);
    }

private:
    std::optional<Engine::CsvTable> _table;
    std::unordered_map<std::string_view, const Engine::CsvTable::Row*> _rows;
};

// UIText::Play gives "Play". Renaming an enum value therefore needs the same change in the key
// column of every language's sheet.
template <NamedEnum E>
std::string KeyOf(E value)
{
    return fmt::format("{}", value);
}

Language DeviceLanguage()
{
    const std::string code = Engine::System::Language();
    for (const LanguageInfo& info : AvailableLanguages) {
        // The match is exact: "pt" finds Portuguese, while a longer form such as "pt-BR" finds
        // nothing and ends in English.
        if (info.code == code)
            return info.language;
    }
    return Language::English;
}

} // namespace

struct LocalizationController::Sheets {
    Sheets(const AssetBox& box, Language language)
        : items(box, "Items", language, "Id"),
          worldNames(box, "WorldNames", language),
          nickNames(box, "NickNames", language),
          interface(box, "UITexts", language, "Key"),
          tips(box, "Tips", language),
          buffs(box, "Buffs", language, "Key"),
          entities(box, "Entities", language, "Key")
    {
    }

    Sheet items, worldNames, nickNames, interface, tips, buffs, entities;
};

LocalizationController::LocalizationController(PrefsManager& prefs, const AssetBox& sheets)
    : _prefs(prefs), _box(sheets)
{
    // The stored number may match no language, hence the check. The device's language is not
    // stored, so it is asked for again at each start until ChangeLanguage saves a choice.
    const auto stored = static_cast<Language>(_prefs.LanguageComponent.Get());
    Load(IsDefined(stored) ? stored : DeviceLanguage());
}

// Defined here because the unique_ptr needs the complete Sheets type, which the header only
// declares.
LocalizationController::~LocalizationController() = default;

void LocalizationController::ChangeLanguage(Language language)
{
    if (language == _language)
        return;
    _prefs.LanguageComponent.Set(static_cast<int>(language));
    Load(language);
    // Raised last, since subscribers read their new texts during the call.
    LanguageChanged.Raise();
}

std::string LocalizationController::GetDescription(UIText key) const
{
    return _sheets->interface.Lookup(KeyOf(key), "UI key", "Description");
}

std::string LocalizationController::GetDescription(UIText key, std::string_view value) const
{
    return Engine::Text::ReplaceAll(GetDescription(key), "*", value);
}

std::string LocalizationController::GetDescription(BuffId id) const
{
    return _sheets->buffs.Lookup(KeyOf(id), "UI key", "Description");
}

std::string LocalizationController::GetDescription(EntityId id) const
{
    return _sheets->entities.Lookup(KeyOf(id), "Entity key", "Name");
}

ItemDescription LocalizationController::GetItemDescription(ItemId id) const
{
    const auto* row = _sheets->items.Find(KeyOf(id), "Item id");
    return row ? ItemDescription{row->String("Name"), row->String("Description")} : ItemDescription{KeyOf(id), {}};
}

std::string LocalizationController::GetRandomWorldName() const
{
    return _sheets->worldNames.Random("Name");
}

std::string LocalizationController::GetRandomNickName() const
{
    return _sheets->nickNames.Random("Name");
}

std::string LocalizationController::GetTip() const
{
    return _sheets->tips.Random("Description");
}

void LocalizationController::Load(Language language)
{
    // The new sheets are complete before the old ones go, so a constructor that throws leaves the
    // former language in use.
    _sheets = std::make_unique<Sheets>(_box, language);
    _language = language;
}

} // namespace Quorvale
