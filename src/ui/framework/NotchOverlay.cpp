/*
 * Draws coloured marks over the scenes from a layout with one canvas for each screen orientation.
 * Create builds the overlay, keeps it across scene changes and switches it on. Update then copies
 * the public switches and colours to the canvases and images, so a changed field shows at the next
 * update.
 */
#include "ui/framework/NotchOverlay.h"

#include "core/DontDestroyOnLoadManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/framework/Layouts.h"

namespace Quorvale {

NotchOverlay& NotchOverlay::Create()
{
    auto& overlay = Layouts::Make<NotchOverlay>("NotchOverlay");
    DontDestroyOnLoadManager::DontDestroyOnLoad(overlay.GetGameObject());
    overlay.GetGameObject().SetActive(true);
    return overlay;
}

NotchOverlay::NotchOverlay(Engine::GameObject& object)
    : _landscape(Ui::Find<Ui::Canvas>(object, "Landscape")),
      _portrait(Ui::Find<Ui::Canvas>(object, "Portrait")),
      _marks(object.GetComponentsInChildren<Ui::Image>())
{
}

void NotchOverlay::Update()
{
    _landscape.SetEnabled(landscapeOverlay);
    _portrait.SetEnabled(portraitOverlay);
    for (Ui::Image* mark : _marks) {
        const std::string& kind = mark->GetGameObject().Name();
        // An image's object name picks its colour and switch, and a name other than Frame or Safe
        // counts as danger.
        mark->color = kind == "Frame" ? frameColor : kind == "Safe" ? safeColor : dangerColor;
        mark->SetEnabled(kind == "Frame" ? showFrame : kind == "Safe" ? showSafeArea : showDangerArea);
    }
}

} // namespace Quorvale
