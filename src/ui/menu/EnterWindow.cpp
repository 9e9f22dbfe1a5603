/*
 * Collects a name, and for a world a difficulty, then raises both in EditEnded without closing
 * itself. Show sets the window up for its type and fills in a random name, which the user may edit
 * or replace. Edits run through ShowCount, which keeps the counter and the enter button in step
 * with the text. Name supplies the trimmed text both to that check and to the confirmation, so the
 * two agree on what counts as blank.
 */
#include "ui/menu/EnterWindow.h"

#include "core/Main.h"
#include "engine/base/Text.h"
#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweener.h"
#include "ui/localization/LocalizationController.h"

#include <fmt/core.h>

namespace Quorvale {
namespace {

// The world's window is 110 taller, and it is the one that shows the difficulty button.
constexpr float HeightForPlayer = 364;
constexpr float HeightForWorld = 474;
// Characters: what a banner in the lists shows whole.
constexpr std::size_t LongestPlayerName = 24;
constexpr std::size_t LongestWorldName = 32;
constexpr Color FullCountColor = Color32{179, 50, 79, 255}.ToColor(); // the layouts' berry

} // namespace

// _countColor is copied from _count, so _count has to stay declared before it in the class.
EnterWindow::EnterWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")),
      _background(Ui::Find<Ui::RectTransform>(object, "Background")),
      _headerText(Ui::Find<Ui::Text>(object, "Title")),
      _inputField(Ui::Find<Ui::InputField>(object, "InputField")),
      _difficultyButton(Ui::Find<Ui::Button>(object, "DifficultyButton")),
      _difficultyText(Ui::Find<Ui::Text>(object, "DifficultyButton/Text")),
      _difficultyMenu(Ui::Find<Ui::Tweener>(object, "DifficultyMenu")),
      _enterButton(Ui::Find<Ui::Button>(object, "EnterButton")),
      _count(Ui::Find<Ui::Text>(object, "InputField/Count")),
      _refusal(Ui::Find<Ui::Text>(object, "Refusal")),
      _countColor(_count.color)
{
    const auto confirm = [this] {
        // Submitting from the input field does not pass through the enter button, so a blank name
        // has to be stopped here too. With a player's name goes whatever _difficulty last held,
        // None at first.
        if (const std::string name = Name(); !name.empty())
            EditEnded.Raise(name, _difficulty);
    };
    OnClick(_enterButton, confirm);
    _inputField.Submitted.Subscribe(*this, confirm);
    _inputField.ValueChanged.Subscribe(*this, [this](const std::string&) {
        ShowCount();
        ShowRefusal(false);
    });
    _inputField.Refused.Subscribe(*this, [this] { ShowRefusal(true); });
    OnClick(Ui::Find<Ui::Button>(object, "RandomButton"), [this] { SuggestName(); });
    OnClick(_difficultyButton, [this] { ShowDifficultyMenu(!_isShowed); });

    for (const auto& [name, choice] : {std::pair{"EasyButton", Difficulty::Easy},
                                       {"NormalButton", Difficulty::Normal},
                                       {"HardButton", Difficulty::Hard}}) {
        // The choice is copied into the handler, because the list it is read from is gone after
        // the loop.
        OnClick(Ui::Find<Ui::Button>(object, name), [this, difficulty = choice] {
            SetDifficulty(difficulty);
            ShowDifficultyMenu(false);
        });
    }
}

void EnterWindow::Show(EnterNameWindowType type)
{
    // SuggestName below reads both the type and the field's character limit, so the two have to be
    // set before it runs.
    _windowType = type;
    const bool forWorld = type == EnterNameWindowType::Worldname;
    _headerText.SetText(Main::Instance().GetLocalizationController().GetDescription(
        forWorld ? UIText::EnterWorldName : UIText::EnterPlayerName));
    _difficultyButton.GetGameObject().SetActive(forWorld);
    _background.sizeDelta.y = forWorld ? HeightForWorld : HeightForPlayer;
    _inputField.characterLimit = forWorld ? LongestWorldName : LongestPlayerName;
    // A new world starts at Normal again, whatever was chosen the last time.
    if (forWorld)
        SetDifficulty(Difficulty::Normal);
    SuggestName();
    ShowRefusal(false);
    BaseWindow::Show();
    // A touch screen's keyboard would cover the window, so there it waits for a tap.
    if (!Engine::Input::UsesTouch())
        _inputField.Focus();
}

void EnterWindow::Hide()
{
    // The flag is cleared so that the first press after reopening asks the menu to show, not to
    // hide.
    _isShowed = false;
    BaseWindow::Hide();
}

void EnterWindow::SuggestName()
{
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    const std::string name =
        _windowType == EnterNameWindowType::Worldname ? texts.GetRandomWorldName() : texts.GetRandomNickName();
    // The suggestion is cut to the limit that Show has set, 24 for a player or 32 for a world.
    _inputField.SetText(Engine::Utf8::Truncate(name, _inputField.characterLimit));
    // Called directly, so that the counter and the button are right whether or not SetText raises
    // ValueChanged.
    ShowCount();
}

std::string EnterWindow::Name() const
{
    // Trim's result is copied into a string of its own, so the caller's name does not depend on
    // the field's text.
    return std::string(Engine::Text::Trim(_inputField.GetText()));
}

// The count shows from the first letter, so that the end comes as no surprise; a name of spaces alone is refused.
void EnterWindow::ShowCount()
{
    // Counts decoded characters, not bytes: "Zoë" takes four bytes and shows as 3/24. Spaces at
    // the ends count here although Name drops them, so two spaces show 2/24 with the button
    // disabled.
    const std::size_t length = Engine::Utf8::Decode(_inputField.GetText()).size();
    _count.SetText(fmt::format("{}/{}", length, _inputField.characterLimit));
    // The colour changes when the limit is reached, at 24 of 24, and goes back to the layout's own
    // once a character is deleted.
    _count.color = length >= _inputField.characterLimit ? FullCountColor : _countColor;
    _enterButton.SetInteractable(!Name().empty());
}

// Says why a character typed did not appear, until the name next changes.
void EnterWindow::ShowRefusal(bool shown)
{
    _refusal.GetGameObject().SetActive(shown);
}

void EnterWindow::SetDifficulty(Difficulty difficulty)
{
    _difficulty = difficulty;
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    // Anything but Easy or Hard, None included, is labelled Normal.
    const UIText level = difficulty == Difficulty::Easy   ? UIText::Easy
                         : difficulty == Difficulty::Hard ? UIText::Hard
                                                          : UIText::Normal;
    _difficultyText.SetText(texts.GetDescription(UIText::Difficulty) + ' ' + texts.GetDescription(level));
}

void EnterWindow::ShowDifficultyMenu(bool show)
{
    // The flag follows the last request and not the animation, so a press while the menu is still
    // moving asks for the opposite.
    _isShowed = show;
    _difficultyMenu.SetTrigger(show ? "Show" : "Hide");
}

} // namespace Quorvale
