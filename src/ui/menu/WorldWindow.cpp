/*
 * Lists the saved worlds and takes the player into one. A chosen world is read for its seed, its
 * parts are downloaded, and EnterWorld then loads it behind the loading screen. MainMenuWindow
 * uses EnterWorld for new worlds too, passing a callback that creates the world instead of reading
 * it.
 */
#include "ui/menu/WorldWindow.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "persistence/WorldHelper.h"
#include "persistence/WorldSerializer.h"
#include "rendering/ChunkletCuller.h"
#include "ui/ILoadingScreen.h"
#include "ui/menu/WorldDownload.h"
#include "world/IWorld.h"

namespace Quorvale {

WorldWindow::WorldWindow(Engine::GameObject& object) : SaveListWindow(object)
{
    OnClick(Ui::Find<Ui::Button>(object, "CreateWorldButton"), NewWorldClicked);
}

void WorldWindow::Show()
{
    BaseWindow::Show();
    List<WorldBanerView>(
        WorldHelper::GetSavedWorlds(), [this](const WorldData& world) { OnWorldChosen(world.worldId); },
        [this](const WorldData& world) { WorldDeleteRequested.Raise(world); });
}

void WorldWindow::OnWorldChosen(int worldId)
{
    // This first read serves only to learn which parts to download; the world is read again once
    // they are there.
    std::optional<std::int64_t> seed;
    try {
        seed = WorldSerializer::Deserialize(worldId).randomSeed;
    } catch (const std::exception&) {
        // EnterWorld reads it again, and says why it cannot.
    }
    auto enter = [this, worldId] {
        if (EnterWorld([worldId] { return WorldSerializer::Deserialize(worldId); }))
            Clear();
        else
            Show();
    };
    // Without a seed the parts cannot be named, so entry is tried at once; when that fails too,
    // the list is shown again.
    if (!seed)
        return enter();
    StartRoutine(EnterOnceDownloaded(WorldParts(*seed), enter, [this] { Show(); }));
}

bool WorldWindow::EnterWorld(const std::function<std::optional<WorldData>()>& load)
{
    IMainInstance& main = Main::Instance();
    ILoadingScreen& loadingScreen = main.GetLoadingScreen();
    const std::pair<int, LoadingScreenType> steps[] = {
        {ChunkletCuller::VisibleChunklets, LoadingScreenType::RenderChunklet},
        {2, LoadingScreenType::CreateMinimapTexture},
        {1, LoadingScreenType::FillMinimapTexture},
    };
    // Announced before the load, so that after a download, whose last step is still pending, the
    // screen stays up without a gap.
    for (const auto& [count, type] : steps)
        loadingScreen.Show(count, type);

    std::optional<WorldData> world;
    // The guard stops an exception from `load`, leaving `world` empty, so a throw and an empty
    // result take the same path below.
    Engine::Log::Guard("entering a world", [&] { world = load(); });
    if (!world) {
        // ExtractWorld is not among the steps above and is completed separately. Every announced
        // step must be closed too, or the loading screen would stay up over the menu.
        loadingScreen.Complete(LoadingScreenType::ExtractWorld);
        for (const auto& [count, type] : steps)
            loadingScreen.Complete(type);
        return false;
    }
    // The steps stay pending on success, and the menu is ejected only after the world has been
    // initialised.
    main.GetWorld().Init(std::move(*world));
    main.EjectMenu();
    return true;
}

} // namespace Quorvale
