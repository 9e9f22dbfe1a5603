/*
 * Lists the saved players afresh on each showing and reports which one is chosen, deleted or to be
 * created; deleting and saving are left to the subscribers.
 */
#include "ui/menu/PlayerWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "persistence/WorldHelper.h"
#include "world/IWorld.h"

namespace Quorvale {

PlayerWindow::PlayerWindow(Engine::GameObject& object) : SaveListWindow(object)
{
    OnClick(Ui::Find<Ui::Button>(object, "CreateCharacterButton"),
            [this] { CreatePlayerRequested.Raise(PlayerData::CreateNew({})); });
}

void PlayerWindow::Show()
{
    BaseWindow::Show();
    List<PlayerBannerView>(
        WorldHelper::GetSavedPlayers(),
        [this](const PlayerData& player) {
            // Registered before the event, since subscribers move on to the worlds counting on it.
            Main::Instance().GetWorld().RegisterPlayer(player);
            PlayerSelected.Raise(player);
        },
        [this](const PlayerData& player) { PlayerDeleteRequested.Raise(player); });
}

} // namespace Quorvale
