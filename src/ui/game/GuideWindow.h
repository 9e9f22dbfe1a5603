#pragma once

#include "catalogue/ids/EntityId.h"
#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// What the guide or the potion seller has to say.
class GuideWindow final : public BaseWindow {
public:
    explicit GuideWindow(Engine::GameObject& object);

    // After the window has closed; the root still knows the character.
    Engine::Event<> ShopClicked;

    using BaseWindow::Hide;
    using BaseWindow::Show;
    void Show(EntityId entityId);
    void Hide(bool forgetCharacter);

private:
    void ShowTip();

    Ui::Text& _tipText;
    Ui::Button& _nextTipButton;
};

} // namespace Quorvale
