#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// A screen or dialog that is shown and hidden by switching its object. It never navigates: it tells its root.
// A window finds its parts in its constructor, so that they can be filled before it is first shown.
class BaseWindow : public Engine::Behaviour {
public:
    explicit BaseWindow(Ui::Button* backButton = nullptr) : _backButton(backButton) {}

    Engine::Event<> OnClose;
    Engine::Event<> OnOpen;
    Engine::Event<BaseWindow&> BackClicked;
    Engine::Event<BaseWindow&> StateTriggered; // after OnOpen or OnClose

    virtual void Show();
    virtual void Hide();
    void RaiseSystemBackButtonClicked() { BackClicked.Raise(*this); }

    bool IsOpen() const { return _isOpen; }
    // The first call always reports, even that a window which was never shown has closed; repeats are silent.
    void SetIsOpen(bool isOpen);

protected:
    void Awake() override;

    // For as long as the window lives, a click on the button runs the action or raises the event.
    void OnClick(Ui::Button& button, std::function<void()> action);
    void OnClick(Ui::Button& button, const Engine::Event<>& event);

private:
    Ui::Button* _backButton;
    bool _isOpen = false;
    bool _firstRun = true;
};

} // namespace Quorvale
