/*
 * Switches a window's object on or off and then reports it through SetIsOpen, which filters out
 * repeats.
 */
#include "ui/framework/BaseWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <utility>

namespace Quorvale {

void BaseWindow::Awake()
{
    if (_backButton)
        _backButton->Clicked.Subscribe(*this, [this] { RaiseSystemBackButtonClicked(); });
}

void BaseWindow::Show()
{
    GetGameObject().SetActive(true);
    SetIsOpen(true);
}

void BaseWindow::Hide()
{
    GetGameObject().SetActive(false);
    SetIsOpen(false);
}

void BaseWindow::SetIsOpen(bool isOpen)
{
    // The exchange must stand first: behind the comparison, a first Show would leave the flag set
    // and a repeat would be reported.
    if (!std::exchange(_firstRun, false) && _isOpen == isOpen)
        return;
    _isOpen = isOpen;
    (isOpen ? OnOpen : OnClose).Raise();
    StateTriggered.Raise(*this);
}

void BaseWindow::OnClick(Ui::Button& button, std::function<void()> action)
{
    button.Clicked.Subscribe(*this, std::move(action));
}

void BaseWindow::OnClick(Ui::Button& button, const Engine::Event<>& event)
{
    // Held by reference, so the event must live as long as the subscription.
    OnClick(button, [&event] { event.Raise(); });
}

} // namespace Quorvale
