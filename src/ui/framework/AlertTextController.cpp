/*
 * Shows a message either in a text field the caller gives or in the built-in one on its plaque,
 * and clears it after Duration through a deferred EndAlert. ShowAlert begins by ending the alert
 * before it, so one timer and one field are current at a time. KeepClearOf moves only a visible
 * plaque, and the next ShowAlert puts it back at its place.
 */
#include "ui/framework/AlertTextController.h"

#include "core/Utils.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Quorvale {

namespace {

constexpr Vector2 PlaqueMargin{56, 22};
constexpr float PlaqueGap = 12; // units

} // namespace

AlertTextController::AlertTextController(Engine::GameObject& object)
    : _alertTextField(Ui::Find<Ui::Text>(object, "AlertText")),
      _alertTextFieldBackground(Ui::Find<Ui::Image>(object, "AlertTextBack")),
      _fromBackpack(Ui::Find<Ui::RectTransform>(object, "FromBackpack")),
      _aboveHotbar(Ui::Find<Ui::RectTransform>(object, "AboveHotbar"))
{
}

void AlertTextController::ShowAlert(Ui::Text* textField, std::string text, InfoView info)
{
    EndAlert();
    _alertText = textField ? textField : &_alertTextField;
    _alertText->SetText(std::move(text));

    Ui::RectTransform& plaque = _alertTextFieldBackground.GetRect();
    plaque.anchoredPosition = (info == InfoView::AboveHotbar ? _aboveHotbar : _fromBackpack).anchoredPosition;
    // Measured after SetText, so the plaque fits the new message.
    if (!textField)
        plaque.sizeDelta = _alertTextField.Lines().extent + PlaqueMargin;
    _alertTextFieldBackground.SetEnabled(!textField);
    _alertRoutine = Utils::DeferredCall(*this, Duration, [this] { EndAlert(); });
}

void AlertTextController::KeepClearOf(const Rect& touched)
{
    Ui::RectTransform& plaque = _alertTextFieldBackground.GetRect();
    const Rect shown = plaque.ScreenRect();
    if (!_alertTextFieldBackground.Enabled() || shown.Intersection(touched).IsEmpty())
        return;
    // Turns the gap from units into the screen's measure: a plaque 60 units high that shows as 120
    // gives a gap of 24.
    const float gap = PlaqueGap * shown.height / plaque.sizeDelta.y;
    const float above = touched.Max().y + gap + shown.height / 2;
    const float below = touched.y - gap - shown.height / 2;
    const bool fitsAbove = above + shown.height / 2 <= Engine::Screen::SafeMax().y;
    plaque.SetScreenPosition({shown.Center().x, fitsAbove ? above : below});
}

void AlertTextController::EndAlert()
{
    // A timer left running would cut the next message short.
    _alertRoutine.Stop();
    if (_alertText)
        _alertText->SetText({});
    _alertText.Reset();
    _alertTextFieldBackground.SetEnabled(false);
}

} // namespace Quorvale
