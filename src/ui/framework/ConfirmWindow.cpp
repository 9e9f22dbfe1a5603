/*
 * Asks a question and passes the answer on as an event.
 */
#include "ui/framework/ConfirmWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Quorvale {

ConfirmWindow::ConfirmWindow(Engine::GameObject& object) : _confirmText(Ui::Find<Ui::Text>(object, "Question"))
{
    OnClick(Ui::Find<Ui::Button>(object, "YesButton"), [this] {
        // The answer goes out before Hide, so its listeners run ahead of those of OnClose.
        YesClicked.Raise();
        Hide();
    });
    OnClick(Ui::Find<Ui::Button>(object, "CancelButton"), [this] {
        NoClicked.Raise();
        Hide();
    });
}

void ConfirmWindow::Show(std::string confirmText)
{
    _confirmText.SetText(std::move(confirmText));
    BaseWindow::Show();
}

} // namespace Quorvale
