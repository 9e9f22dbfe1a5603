/*
 * Lifts one element above a full-screen veil and blocks movement while the veil is up, first
 * lowering whichever element was raised before it.
 */
#include "progression/tutorial/MonkeyProtector.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/IInput.h"
#include "ui/framework/MyButton.h"

namespace Quorvale {

void MonkeyProtector::Protect(Ui::RectTransform* element)
{
    LowerElement();
    if (!element)
        return;
    _protected = element->GetGameObject();
    Ui::Canvas::Raise(*_protected, RaisedOrder, true);
    SetVeil(true);
}

void MonkeyProtector::DisableProtection()
{
    LowerElement();
    SetVeil(false);
}

void MonkeyProtector::LowerElement()
{
    // Reading the handle empties it, so a second call in a row finds null and lowers nothing.
    Engine::GameObject* element = std::exchange(_protected, {}).Get();
    if (!element)
        return;
    Ui::Canvas::Lower(*element);
    // A craft button that went on repeating would use up what the next lesson needs.
    if (auto* button = element->GetComponent<MyButton>())
        button->StopRepeating();
}

void MonkeyProtector::SetVeil(bool on)
{
    GetGameObject().SetActive(on);
    _input->SetMovementBlocked(on);
}

} // namespace Quorvale
