#pragma once

#include "engine/base/Enum.h"
#include "ui/localization/UIText.h"

#include <string_view>

namespace Quorvale {

// The numbers are what the settings store; the names end the names of the text sheets.
QUORVALE_ENUM(Language, int, English = 10, Russian = 30, Portuguese = 28, Spanish = 34, French = 14, German = 15);

struct LanguageInfo {
    Language language;
    std::string_view code;
    UIText label;
};

// In the order in which they are offered.
inline constexpr LanguageInfo AvailableLanguages[] = {
    {Language::English, "en", UIText::LanguageEN},    {Language::Russian, "ru", UIText::LanguageRU},
    {Language::Portuguese, "pt", UIText::LanguagePT}, {Language::Spanish, "es", UIText::LanguageES},
    {Language::French, "fr", UIText::LanguageFR},     {Language::German, "de", UIText::LanguageDE},
};

} // namespace Quorvale
