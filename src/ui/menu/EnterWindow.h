#pragma once

#include "engine/math/Color.h"
#include "ui/framework/BaseWindow.h"
#include "world/Difficulty.h"

#include <string>

namespace Quorvale {

enum class EnterNameWindowType { PlayerName, Worldname };

// Asks for a new player's name, or for a new world's name and difficulty.
class EnterWindow final : public BaseWindow {
public:
    explicit EnterWindow(Engine::GameObject& object);

    // The name, trimmed, is never blank. The window stays open.
    Engine::Event<const std::string&, Difficulty> EditEnded;

    using BaseWindow::Show;
    void Show(EnterNameWindowType type);
    void Hide() override;

private:
    void SuggestName();
    std::string Name() const;
    void ShowCount();
    void ShowRefusal(bool shown);
    void SetDifficulty(Difficulty difficulty);
    void ShowDifficultyMenu(bool show);

    Ui::RectTransform& _background;
    Ui::Text& _headerText;
    Ui::InputField& _inputField;
    Ui::Button& _difficultyButton;
    Ui::Text& _difficultyText;
    Ui::Tweener& _difficultyMenu;
    Ui::Button& _enterButton;
    Ui::Text& _count;
    Ui::Text& _refusal;
    Color _countColor;
    bool _isShowed = false;
    Difficulty _difficulty = Difficulty::None;
    EnterNameWindowType _windowType = EnterNameWindowType::PlayerName;
};

} // namespace Quorvale
