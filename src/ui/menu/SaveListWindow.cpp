/*
 * Keeps the rows of a save list and gives them back to the pool when the window hides or the list
 * is refilled.
 */
#include "ui/menu/SaveListWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"

#include <utility>

namespace Quorvale {

SaveListWindow::SaveListWindow(Engine::GameObject& object)
    : BaseWindow(&Ui::Find<Ui::Button>(object, "BackButton")),
      _grid(object.Child("Grid")),
      _scrollbar(Ui::Find<Ui::Scrollbar>(object, "Scrollbar"))
{
}

void SaveListWindow::Hide()
{
    Clear();
    BaseWindow::Hide();
}

void SaveListWindow::Add(SaveBannerView& banner)
{
    banner.GetGameObject().SetParent(&_grid);
    _banners.emplace_back(banner);
}

void SaveListWindow::Clear()
{
    // Swapping the list out first leaves _banners empty while rows are returned, so a repeated
    // Clear finds nothing to put back.
    for (const auto& banner : std::exchange(_banners, {})) {
        if (banner)
            Main::Instance().GetPoolManager().Put(*banner);
    }
    _scrollbar.SetValue(1);
}

} // namespace Quorvale
