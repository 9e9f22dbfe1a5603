/*
 * Runs the window in which a character speaks. Show picks the text by character: a tip for the
 * guide, which the help button replaces with another call for a tip, or one of two greetings for
 * the potion seller. The close button also clears the character kept by GameUI, while the shop
 * button keeps it for whoever handles ShopClicked.
 */
#include "ui/game/GuideWindow.h"

#include "core/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/GameUI.h"
#include "ui/localization/LocalizationController.h"

namespace Quorvale {

GuideWindow::GuideWindow(Engine::GameObject& object)
    : _tipText(Ui::Find<Ui::Text>(object, "Image/Text")), _nextTipButton(Ui::Find<Ui::Button>(object, "HelpButton"))
{
    OnClick(_nextTipButton, [this] { ShowTip(); });
    OnClick(Ui::Find<Ui::Button>(object, "CloseButton"), [this] { Hide(true); });
    OnClick(Ui::Find<Ui::Button>(object, "ShopButton"), [this] {
        Hide();
        ShopClicked.Raise();
    });
}

void GuideWindow::Show(EntityId entityId)
{
    BaseWindow::Show();
    _nextTipButton.GetGameObject().SetActive(entityId != EntityId::PotionSeller);
    if (entityId == EntityId::Guide) {
        ShowTip();
    } else if (entityId == EntityId::PotionSeller) {
        const LocalizationController& texts = Main::Instance().GetLocalizationController();
        const std::string greeting = texts.GetDescription(UIText::PotionSellerText1);
        // The text left from the last visit decides: if it is the first greeting, the second
        // follows, and otherwise the first, so repeated visits alternate.
        _tipText.SetText(_tipText.GetText() == greeting ? texts.GetDescription(UIText::PotionSellerText2) : greeting);
    }
}

void GuideWindow::Hide(bool forgetCharacter)
{
    Hide();
    if (forgetCharacter)
        GameUI::Instance()->SetNpcEntityId(EntityId::None);
}

void GuideWindow::ShowTip()
{
    _tipText.SetText(Main::Instance().GetLocalizationController().GetTip());
}

} // namespace Quorvale
