#pragma once

#include "ui/framework/BaseWindow.h"

#include <string>

namespace Quorvale {

// A yes-or-no question, on the layout piece ConfirmDialog. Either answer hides it.
class ConfirmWindow final : public BaseWindow {
public:
    explicit ConfirmWindow(Engine::GameObject& object);

    Engine::Event<> YesClicked;
    Engine::Event<> NoClicked;

    using BaseWindow::Show;
    void Show(std::string confirmText);

private:
    Ui::Text& _confirmText;
};

} // namespace Quorvale
