/*
 * Shows the inventory's messages through the alert of GameUI.
 */
#include "ui/inventory/ItemAlerts.h"

#include "catalogue/Item.h"
#include "core/Main.h"
#include "engine/ui/RectTransform.h"
#include "ui/GameUI.h"
#include "ui/localization/LocalizationController.h"
#include "ui/slots/SelectedItemViewer.h"

namespace Quorvale {

void ItemAlerts::Describe(const SelectedItemViewer& viewer, bool selected)
{
    // Switching a cell off, or on while it is empty, leaves the current alert untouched.
    if (!selected || !viewer.GetItem())
        return;
    GameUI& ui = *GameUI::Instance();
    ui.ShowAlert(nullptr, viewer.GetItem()->GetDescription(true, true), InfoView::FromBackpack);
    // Hands over the cell's rectangle on the screen, so that the alert does not cover the item it
    // describes.
    ui.KeepAlertClearOf(Ui::RectTransform::Of(viewer.GetGameObject()).ScreenRect());
}

void ItemAlerts::NoFreeSpace()
{
    GameUI::Instance()->ShowAlert(nullptr,
                                  Main::Instance().GetLocalizationController().GetDescription(UIText::NoFreeSpace),
                                  InfoView::FromBackpack);
}

} // namespace Quorvale
