#include "ui/menu/EnterWindow.h"

#include "core/Main.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweener.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {
namespace {

constexpr float HeightForPlayer = 340;
constexpr float HeightForWorld = 446;

} // namespace

EnterWindow::EnterWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")),
      _background(Ui::Find<Ui::RectTransform>(object, "Background")),
      _headerText(Ui::Find<Ui::Text>(object, "Title")),
      _inputField(Ui::Find<Ui::InputField>(object, "InputField")),
      _difficultyButton(Ui::Find<Ui::Button>(object, "DifficultyButton")),
      _difficultyText(Ui::Find<Ui::Text>(object, "DifficultyButton/Text")),
      _difficultyMenu(Ui::Find<Ui::Tweener>(object, "DifficultyMenu"))
{
    const auto confirm = [this] { EditEnded.Raise(_inputField.GetText(), _difficulty); };
    OnClick(Ui::Find<Ui::Button>(object, "EnterButton"), confirm);
    _inputField.Submitted.Subscribe(*this, confirm);
    OnClick(Ui::Find<Ui::Button>(object, "RandomButton"), [this] { SuggestName(); });
    OnClick(_difficultyButton, [this] { ShowDifficultyMenu(!_isShowed); });

    for (const auto& [name, choice] : {std::pair{"EasyButton", Difficulty::Easy},
                                       {"NormalButton", Difficulty::Normal},
                                       {"HardButton", Difficulty::Hard}}) {
        OnClick(Ui::Find<Ui::Button>(object, name), [this, difficulty = choice] {
            SetDifficulty(difficulty);
            ShowDifficultyMenu(false);
        });
    }
}

void EnterWindow::Show(EnterNameWindowType type)
{
    _windowType = type;
    const bool forWorld = type == EnterNameWindowType::Worldname;
    _headerText.SetText(Main::Instance().GetLocalizationController().GetDescription(
        forWorld ? UIText::EnterWorldName : UIText::EnterPlayerName));
    _difficultyButton.GetGameObject().SetActive(forWorld);
    _background.sizeDelta.y = forWorld ? HeightForWorld : HeightForPlayer;
    if (forWorld)
        SetDifficulty(Difficulty::Normal);
    SuggestName();
    BaseWindow::Show();
    // A touch screen's keyboard would cover the window, so there it waits for a tap.
    if (!Engine::Input::UsesTouch())
        _inputField.Focus();
}

void EnterWindow::Hide()
{
    _isShowed = false;
    BaseWindow::Hide();
}

void EnterWindow::SuggestName()
{
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    _inputField.SetText(_windowType == EnterNameWindowType::Worldname ? texts.GetRandomWorldName()
                                                                      : texts.GetRandomNickName());
}

void EnterWindow::SetDifficulty(Difficulty difficulty)
{
    _difficulty = difficulty;
    const LocalizationController& texts = Main::Instance().GetLocalizationController();
    const UIText level = difficulty == Difficulty::Easy   ? UIText::Easy
                         : difficulty == Difficulty::Hard ? UIText::Hard
                                                          : UIText::Normal;
    _difficultyText.SetText(texts.GetDescription(UIText::Difficulty) + ' ' + texts.GetDescription(level));
}

void EnterWindow::ShowDifficultyMenu(bool show)
{
    _isShowed = show;
    _difficultyMenu.SetTrigger(show ? "Show" : "Hide");
}

} // namespace Quorvale
