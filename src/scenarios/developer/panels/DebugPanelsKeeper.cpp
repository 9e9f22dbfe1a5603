/*
 * Puts the debug panels under a player's HUD and hides them when the game is ejected. Awake
 * listens for loaded scenes; when the game scene arrives it subscribes to the world's built event,
 * which in turn runs AddPanels for each player of that world.
 */
#include "scenarios/developer/panels/DebugPanelsKeeper.h"

#include "core/Constants.h"
#include "core/Main.h"
#include "engine/scene/Scenes.h"
#include "player/IPlayerClient.h"
#include "scenarios/developer/panels/DebugButtons.h"
#include "scenarios/developer/panels/DebugPanelViewer.h"
#include "scenarios/developer/panels/DebugPanels.h"
#include "ui/framework/Layouts.h"
#include "ui/hud/PlayerHud.h"
#include "world/IWorld.h"

namespace Quorvale {

void DebugPanelsKeeper::AddPanels(IPlayerClient& player)
{
    Engine::GameObject& hud = player.GetPlayerHud()->GetGameObject().Child("AdvertisingContainer");
    // The viewer's layout is made first, because the panels are attached to its named children.
    Engine::GameObject& panels = Layouts::Make<DebugPanelViewer>("DebugPanels", &hud).GetGameObject();
    Layouts::Attach<DebugBackpack>(panels.Child("DebugBackpack")).Init(player);
    Layouts::Attach<DebugSpawner>(panels.Child("DebugSpawner")).Init(player);
    Layouts::Attach<DebugTeleport>(panels.Child("DebugTeleport")).Init(player);
    Layouts::Attach<DebugThread>(panels.Child("DebugThread")).Init(player);
    Layouts::Attach<DebugWeather>(panels.Child("DebugWeather")).Init(player);
    Layouts::Attach<DebugButtons>(panels.Child("DebugButtons"));
    panels.SetActive(true);
    // The panels are switched off here, not destroyed.
    Main::Instance().GameEjected.Subscribe(panels, [&panels] { panels.SetActive(false); });
}

void DebugPanelsKeeper::Awake()
{
    Engine::Scenes::SceneLoaded().Subscribe(*this, [this](int scene) {
        if (scene != Constants::GameScene)
            return;
        // A player is announced before it is made from its record, and has its HUD only once the world stands.
        IWorld& world = Main::Instance().GetWorld();
        world.StartWorldBuilded.Subscribe(*this, [&world] {
            // The cast is to a reference, so a player that is no IPlayerClient would throw
            // std::bad_cast instead of being skipped.
            for (IPlayer* player : world.Players())
                AddPanels(dynamic_cast<IPlayerClient&>(*player));
        });
    });
}

} // namespace Quorvale
