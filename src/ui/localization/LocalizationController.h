#pragma once

#include "catalogue/ids/BuffId.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "engine/base/Event.h"
#include "ui/localization/Language.h"
#include "ui/localization/UIText.h"

#include <memory>
#include <string>

namespace Quorvale {

class AssetBox;
class PrefsManager;

struct ItemDescription {
    std::string name;
    std::string description;
};

// Every text the player reads, in the stored language, else the device's, else English. A missing row is logged and
// reads as its key. Main thread.
class LocalizationController final {
public:
    LocalizationController(PrefsManager& prefs, const AssetBox& sheets);
    ~LocalizationController();

    Language SystemLanguage() const { return _language; }
    void ChangeLanguage(Language language);

    std::string GetDescription(UIText key) const;
    // With every "*" of the text replaced by the value.
    std::string GetDescription(UIText key, std::string_view value) const;
    std::string GetDescription(BuffId id) const;
    std::string GetDescription(EntityId id) const;
    ItemDescription GetItemDescription(ItemId id) const;

    // Empty when the sheet is.
    std::string GetRandomWorldName() const;
    std::string GetRandomNickName() const;
    std::string GetTip() const;

    Engine::Event<> LanguageChanged;

private:
    struct Sheets;

    void Load(Language language);

    PrefsManager& _prefs;
    const AssetBox& _box;
    Language _language = Language::English;
    std::unique_ptr<const Sheets> _sheets;
};

} // namespace Quorvale
