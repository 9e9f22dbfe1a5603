#include "scenarios/developer/panels/DebugPanelViewer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweener.h"

namespace Quorvale {

DebugPanelViewer::DebugPanelViewer(Engine::GameObject& object)
    : _button(Ui::Find<Ui::Button>(object, "ShowPanels")), _animator(Ui::Find<Ui::Tweener>(object, "Panels"))
{
    _button.Clicked.Subscribe(*this, [this] { Toggle(); });
}

void DebugPanelViewer::Toggle()
{
    _isShowed = !_isShowed;
    // An open window hides the HUD; afterwards the panels come back as they were.
    _animator.openingClip = _isShowed ? "Show" : "Hidden";
    _animator.SetTrigger(_isShowed ? "Show" : "Hide");
    _button.GetGameObject().SetLocalRotation(_isShowed ? 180 : 0);
}

} // namespace Quorvale
