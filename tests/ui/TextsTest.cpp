/*
 * Checks which language a LocalizationController settles on, and what it answers when a text is
 * missing. Each controller is built on the spot, after the stored preference and the device's
 * locale have been set, because the choice is made from those two.
 */
#include "core/assets/WorldObjects.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "ui/localization/LocalizationController.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace Quorvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Texts : public Testing::MenuTest {
protected:
    static PrefsManager& Prefs() { return GetMain().GetPrefsManager(); }
};

// The device's language, for as long as it lives.
class DeviceLanguage final {
public:
    // Has to exist before the controller that is to see the locale.
    explicit DeviceLanguage(const char* locale)
    {
        // The text is copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("LC_ALL"))
            _old = old;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLanguage()
    {
        // A variable that was unset before is removed again, since setting it to an empty text
        // would not be the same.
        if (_old)
            setenv("LC_ALL", _old->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

private:
    std::optional<std::string> _old;
};

TEST_F(Texts, TheStoredChoiceComesFirstThenTheDevicesLanguageThenEnglish)
{
    // With -1 nothing is stored and the device decides; Italian isn't offered, so English stands
    // in. A stored Russian wins over a French device, while the stored 3 is passed over for the
    // device's German.
    const struct {
        int stored;
        const char* device;
        Language expected;
    } cases[] = {
        {-1, "fr_FR.UTF-8", Language::French},
        {-1, "it_IT.UTF-8", Language::English},
        {static_cast<int>(Language::Russian), "fr_FR.UTF-8", Language::Russian},
        {3, "de_DE.UTF-8", Language::German}, // not a language the game offers
    };
    for (const auto& [stored, device, expected] : cases) {
        // Lives for one pass of the loop, so each case starts from the real locale.
        const DeviceLanguage language(device);
        Prefs().LanguageComponent.Set(stored);
        const LocalizationController texts(Prefs(), GetMain().GetWorldObjects().LocalizationBox());
        EXPECT_EQ(texts.SystemLanguage(), expected) << stored << ' ' << device;
        EXPECT_EQ(Prefs().LanguageComponent.Get(), stored) << "only a choice is stored";
        EXPECT_FALSE(texts.GetRandomNickName().empty());
    }
}

TEST_F(Texts, AMissingRowOrSheetReadsAsItsKey)
{
    const LocalizationController loaded(Prefs(), GetMain().GetWorldObjects().LocalizationBox());
    EXPECT_EQ(loaded.GetDescription(UIText::None), "None");
    EXPECT_EQ(loaded.GetDescription(BuffId::None), "None");
    // Take also empties the list, so the later check sees only its own three errors.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Localization item data null. UI key = None"),
                                           HasSubstr("Localization item data null. UI key = None")));

    // A box without the sheets stands for a language whose sheets are missing.
    const LocalizationController bare(Prefs(), GetMain().GetWorldObjects().ItemBox());
    EXPECT_EQ(bare.GetDescription(UIText::Loading), "Loading");
    EXPECT_EQ(bare.GetDescription(EntityId::Guide), "Guide");
    const ItemDescription torch = bare.GetItemDescription(ItemId::Torch);
    EXPECT_EQ(torch.name, "Torch");
    EXPECT_EQ(torch.description, "");
    // A random pick has no key to fall back on, so these three return an empty text and report no
    // error.
    EXPECT_EQ(bare.GetRandomNickName(), "");
    EXPECT_EQ(bare.GetRandomWorldName(), "");
    EXPECT_EQ(bare.GetTip(), "");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Can't find description for Loading"),
                                           HasSubstr("Can't find description for Guide"),
                                           HasSubstr("Can't find description for Torch")));
}

} // namespace
} // namespace Quorvale
