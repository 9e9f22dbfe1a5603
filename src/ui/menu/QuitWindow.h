/*
 * Asks whether to quit: yes ends the application, while cancel takes the same path as the system
 * back button, so the menu handles both alike.
 */
#pragma once

#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

class QuitWindow final : public BaseWindow {
public:
    explicit QuitWindow(Engine::GameObject& object)
    {
        OnClick(Ui::Find<Ui::Button>(object, "YesButton"), [] { Engine::Application::Instance().Quit(); });
        OnClick(Ui::Find<Ui::Button>(object, "CancelButton"), [this] { RaiseSystemBackButtonClicked(); });
    }
};

} // namespace Quorvale
