/*
 * Implements the pooled rows for saved players and worlds. A row forwards its button clicks to its
 * own events, which the list subscribes to for one showing, and returning to the pool strips it of
 * name and subscribers.
 */
#include "ui/menu/SaveBannerView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/Layouts.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

namespace Quorvale {

SaveBannerView::SaveBannerView(Engine::GameObject& object, std::string_view button, std::string_view deleteButton)
    : _deleteButton(Ui::Find<Ui::Button>(object, deleteButton)), _name(Ui::Find<Ui::Text>(object, "Name"))
{
    // These subscriptions last as long as the row, whereas those to Chosen and DeleteClicked end
    // with each return to the pool.
    _clicks += Ui::Find<Ui::Button>(object, button).Clicked.Subscribe([this] { Chosen.Raise(); });
    _clicks += _deleteButton.Clicked.Subscribe([this] { DeleteClicked.Raise(); });
}

void SaveBannerView::DisableEditButton()
{
    _deleteButton.GetGameObject().SetActive(false);
}

void SaveBannerView::Clear()
{
    _name.SetText({});
}

void SaveBannerView::OnGetFromPool()
{
    // Undoes DisableEditButton, which an earlier user of this row may have called.
    _deleteButton.GetGameObject().SetActive(true);
}

void SaveBannerView::OnPutToPool()
{
    Clear();
    Chosen.Clear();
    DeleteClicked.Clear();
}

void SaveBannerView::Fill(std::string objectName, std::string shownName)
{
    GetGameObject().SetName(std::move(objectName));
    _name.SetText(std::move(shownName));
}

PlayerBannerView* PlayerBannerView::CreatePooled()
{
    return &Layouts::Make<PlayerBannerView>("PlayerBanner");
}

void PlayerBannerView::Init(const PlayerData& player)
{
    Fill(player.id, player.name);
}

WorldBanerView* WorldBanerView::CreatePooled()
{
    return &Layouts::Make<WorldBanerView>("WorldBanner");
}

void WorldBanerView::Init(const WorldData& world)
{
    // "Home$2" is shown as "Home". Without a "$", find returns npos and substr keeps the whole
    // name.
    Fill(std::to_string(world.worldId), world.worldName.substr(0, world.worldName.find('$')));
}

} // namespace Quorvale
