/*
 * Scales the distance at which a press becomes a drag to the screen's density, once at the start.
 */
#include "ui/framework/DragThresholdController.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Toolkit.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr float OrdinaryDpi = 160;

} // namespace

void DragThresholdController::Start()
{
    constexpr int Ordinary = Engine::Ui::EventSystem::DefaultDragThreshold;
    // At 320 dpi the threshold doubles; at 160 or below the default holds.
    Engine::Ui::Toolkit::Instance().Events().dragThreshold =
        std::max(Ordinary, static_cast<int>(Ordinary * Engine::Screen::Dpi() / OrdinaryDpi));
}

} // namespace Quorvale
