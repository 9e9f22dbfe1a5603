#include "app/MainInstance.h"

#include "catalogue/ItemSet.h"
#include "core/DeviceAnalyzer.h"
#include "core/FrameEvents.h"
#include "core/Helper.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/WorldObjects.h"
#include "core/pools/PoolManager.h"
#include "creatures/spawning/SpawnManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Toolkit.h"
#include "items/CobwebManager.h"
#include "items/crafting/CraftManager.h"
#include "items/drops/DropManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "persistence/settings/PrefsManager.h"
#include "progression/achievements/GameCenterController.h"
#include "progression/quests/NotificationManager.h"
#include "rendering/ChunkletGO.h"
#include "rendering/IlluminationManager.h"
#include "rendering/MeshData.h"
#include "rendering/Murals.h"
#include "rendering/ScreenMaker.h"
#include "rendering/UVSet.h"
#include "rendering/particles/ParticleManager.h"
#include "rendering/weather/WeatherController.h"
#include "services/AnalyticsManager.h"
#include "services/games/LocalGamesService.h"
#include "services/notifications/LocalNotificationService.h"
#include "ui/GameUI.h"
#include "ui/LoadingScreenController.h"
#include "ui/SaveNotice.h"
#include "ui/floating/FloatingTextManager.h"
#include "ui/localization/LocalizationController.h"
#include "ui/menu/MainMenuWindow.h"
#include "ui/sound/SoundController.h"
#include "world/ChunkWindow.h"
#include "world/World.h"
#include "world/WorldData.h"
#include "world/WorldGenerator.h"
#include "world/building/BuildManager.h"
#include "world/chunks/Chunk.h"
#include "world/explosions/ExplosionManager.h"
#include "world/light/DayNightTimeManager.h"
#include "world/records/PlayerData.h"

namespace Quorvale {
namespace {

// The kinds' cells, variants, murals and atlases, which the first chunklet built reads and the run keeps, are read
// before the world's pools and chunks take their room: they then lie below the world's blocks rather than among them,
// and the next world finds the room that this one leaves in one piece.
void ReadDrawingTables()
{
    UVSet::GetVariedUV(TileData{}, ChunkletLayer::Main, {});
    Murals::Of(ItemId::Air);
    for (const Submesh submesh : {Submesh::Tiles, Submesh::Wall, Submesh::NonColliders})
        Helper::AtlasesOf(submesh);
}

} // namespace

using Engine::NextFrame;

Engine::Routine MainInstance::InitializeMenu()
{
    // The run's first menu shows its windows once their letters are made, a few a frame.
    static bool firstOfRun = true;
    Engine::Ui::Toolkit::Instance().HoldNewCanvasesForGlyphs(std::exchange(firstOfRun, false));
    co_await PrepareInterfaceDrawing();
    // The layouts' shared pieces and the font's files, each in a frame of its own before the first window is built
    // from them and its first text laid out.
    Engine::Ui::Toolkit::Instance().Layouts();
    co_await NextFrame{};
    Engine::Font::Default();
    co_await NextFrame{};
    ReleaseGameServices();
    CreateBasics();
    co_await NextFrame{};

    CreateTexts();
    co_await NextFrame{};
    // Its first news may come in the menu's first frames, beside their letters.
    SaveNotice::Instance().Prepare();
    co_await NextFrame{};

    CreateCatalogue();
    co_await NextFrame{};

    if (!_loadingScreen)
        _loadingScreen.Adopt(LoadingScreenController::Create());
    co_await Engine::Frames{2};

    if (!_soundController)
        _soundController.Adopt(Engine::Instantiate<SoundController>("SoundController", nullptr, *this));
    co_await NextFrame{};

    co_await MainMenuWindow::PrepareLayouts();
    co_await NextFrame{};
    co_await MainMenuWindow::Create();
    co_await NextFrame{};

    if (!_poolManager)
        _poolManager.Adopt(Engine::Instantiate<PoolManager>("PoolManager")).InitializeMenu();
    co_await NextFrame{};

    _world.Make<World>(*this, WorldType::Endless, ChunkWindow::VisibleChunks);
    Engine::Ui::Toolkit::Instance().HoldNewCanvasesForGlyphs(false);
    _menuInitialized = true;
    MenuInjected.Raise();
}

Engine::Routine MainInstance::InitializeGame()
{
    _gameBegun = true;
    ReadDrawingTables();
    CreateWorldManagers();
    co_await NextFrame{};

    GameUI::Create();
    co_await NextFrame{};

    _particleManager.Adopt(Engine::Instantiate<ParticleManager>("ParticleManager")).Init(*this);
    co_await NextFrame{};

    _weatherController.Make(*this);
    BuildWorldAroundSpawn();
    co_await NextFrame{};

    _illuminationManager.Make<IlluminationManager>(*this);
    co_await NextFrame{};

    _screenMaker.Adopt(Engine::Instantiate<ScreenMaker>("ScreenMaker"));
    _gameInitialized = true;
    GameInjected.Raise();
}

void MainInstance::CreateBasics()
{
    SetGuideSpawn(true);
    _probe.Stop();
    _probe = Engine::StartRoutine(*this, ProbeConnection());
    if (!_prefsManager)
        _prefsManager.Make();
    _deviceAnalyzer.Make();
    _gameCenterController.Make(*this, LocalGamesService::Instance());
    if (_frameEvents)
        return;
    _frameEvents.Adopt(Engine::GameObject::Create("FrameEvents").AddComponent<FrameEvents>());
    _frameEvents->OnTick.Subscribe(*this, [](std::int64_t tick) {
        if (tick != 0 && tick % IFrameEvents::TicksInSecond() == 0)
            AnalyticsManager::Instance().SendTimeSpent(static_cast<int>(tick / IFrameEvents::TicksInSecond() / 60));
    });
}

void MainInstance::CreateTexts()
{
    if (!_worldObjects)
        _worldObjects.Make();
    // Kept, since labels that survive scene loads listen to it.
    if (!_localizationController)
        _localizationController.Make(*_prefsManager, _worldObjects->LocalizationBox());
    const bool firstOfRun = !_notificationManager;
    _notificationManager.Make(LocalNotificationService::Instance(), firstOfRun);
}

void MainInstance::CreateCatalogue()
{
    ItemSet::LoadItems(_worldObjects->ItemBox());
    _craftManager.Make();
}

void MainInstance::CreateWorldManagers()
{
    _resourceManager.Make();
    _buildManager.Make<BuildManager>(*this);
    _poolManager->InitializeGame();
    _poolManager->Pool<Chunk>(); // made now, behind the loading screen
    _poolManager->Pool<ChunkletGO>();
    _poolManager->Pool<MeshData>();
    _worldGenerator.Make<WorldGenerator>(*this);
    _dropManager.Make(*this);
    _spawnManager.Make<SpawnManager>(*this);
    _tileEntityManager.Make(*this);
    _dayNightManager.Make(*this);
    _explosionManager.Make(*this);
    _cobwebManager.Make(*this);
    _floatingTextManager.Make<FloatingTextManager>(*this);
}

void MainInstance::BuildWorldAroundSpawn()
{
    WorldData& record = _world->GetWorldData();
    Vector2i spawn = record.worldSpawnPosition;
    if (!_world->PlayerDatas().empty())
        spawn = record.GetSpawnInfo(_world->PlayerDatas().front()->id).spawnPosition;
    _worldGenerator->BuildWorld(Helper::WorldToChunkPosition(spawn));
}

// The interface's atlas is decoded and put on the device in frames of their own, and its programs compiled, before
// any of the menu's services draws with it: its first frame would otherwise do all of it beside the menu's first
// texts. Once a run: the device keeps its copy.
Engine::Routine MainInstance::PrepareInterfaceDrawing()
{
    static std::weak_ptr<Engine::Texture> prepared;
    // The interface's programs, which the driver may compile meanwhile, on threads of its own.
    Engine::Graphics::Prepare(std::make_shared<Engine::Material>());
    // The atlas's index is parsed in a frame of its own: on a slow phone the parse alone takes most of one.
    co_await NextFrame{};
    // Through its sprites, which set how it is filtered before it goes on the device.
    const auto atlas = Engine::SpriteAtlas::Load("Ui");
    if (atlas->Pictures().empty() || prepared.lock() == atlas->Pictures().front())
        co_return;
    // Its pictures are read from the next frame on, so that none shares one with the parse.
    co_await NextFrame{};
    prepared = atlas->Pictures().front();
    for (const Engine::TexturePtr& picture : atlas->Pictures())
        Engine::Graphics::Prepare(picture);
    while (Engine::Graphics::PreparationsLeft() > 0)
        co_await NextFrame{};
}

// The world's atlases and shaders are made on the device behind the loading screen, which waits for them: made at
// their first draw, they would hold up a frame for half a second. The world is drawn under the screen as soon as its
// chunklets are built, so the steps begin as the menu is left.
Engine::Routine MainInstance::PrepareWorldDrawing()
{
    for (const Engine::MaterialPtr& material : ResourceManager::WorldMaterials())
        Engine::Graphics::Prepare(material);
    int left = Engine::Graphics::PreparationsLeft();
    _loadingScreen->Show(left, LoadingScreenType::PrepareDrawing);
    while (left > 0) {
        co_await NextFrame{};
        for (const int now = Engine::Graphics::PreparationsLeft(); left > now; --left)
            _loadingScreen->UpdateProgress(LoadingScreenType::PrepareDrawing);
    }
}

} // namespace Quorvale
