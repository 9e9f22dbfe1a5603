#include "app/GameProbes.h"

#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/pools/BufferPool.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Enum.h"
#include "engine/base/Probes.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/platform/System.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toolkit.h"
#include "entities/EntityBehavior.h"
#include "entities/ILivingCreature.h"
#include "items/IBackpack.h"
#include "persistence/WorldHelper.h"
#include "player/IPlayer.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "ui/GameUI.h"
#include "ui/IInput.h"
#include "ui/ILoadingScreen.h"
#include "ui/SaveNotice.h"
#include "ui/map/WorldMapWindow.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"
#include "world/building/Destroyer.h"
#include "world/records/PlayerData.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

namespace Quorvale::GameProbes {
namespace {

IPlayer* PlayerInPlay()
{
    if (!Main::HasInstance() || !Main::Instance().GameInitialized() || !Main::Instance().GetWorld().WorldBuilded())
        return nullptr;
    const auto& players = Main::Instance().GetWorld().Players();
    return players.empty() ? nullptr : players.front();
}

// In CSS-like screen terms: pixels of the drawing surface from its upper left.
Vector2 OnScreen(const Engine::Camera& camera, Vector2 world)
{
    const Vector2 point = camera.WorldToScreenPoint(world);
    return {point.x, static_cast<float>(Engine::Screen::Height()) - point.y};
}

std::string Player(std::string_view)
{
    const IPlayer* player = PlayerInPlay();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!player || !camera)
        return {};
    const Vector2i cell = player->CurrentPosWorld();
    const Vector2 center = OnScreen(*camera, player->TrPosition());
    // A cell's middle is at its whole coordinates: a point belongs to the cell it rounds to.
    const Vector2 cellCenter = OnScreen(*camera, cell.ToVector2());
    const float cellSize = OnScreen(*camera, cell.ToVector2() + Vector2(1, 0)).x - cellCenter.x;
    return nlohmann::json{
        {"name", player->GetPlayerData().name},
        {"world", Main::Instance().GetWorld().GetWorldData().worldName},
        {"position", {player->TrPosition().x, player->TrPosition().y}},
        {"cell", {cell.x, cell.y}},
        {"screen", {center.x, center.y}},
        {"cellScreen", {cellCenter.x, cellCenter.y}},
        {"cellSize", cellSize},
        {"loading", Main::Instance().GetLoadingScreen().IsShown()},
        {"grounded", player->GetPlayerController().GetMovementController().IsGrounded()},
        {"inLiquid", player->GetPlayerController().GetSurroundingController().IsPartlyInLiquid()},
        {"onRope", player->GetPlayerController().GetMovementController().IsOnRope()},
        {"worked",
         {{"cell", {player->GetPlayerController().WorkedCell().x, player->GetPlayerController().WorkedCell().y}},
          {"seconds", player->GetPlayerController().WorkedSeconds()}}},
        // A newly taken item waits its whole use time before its first use.
        {"useIn", player->GetPlayerController().SecondsToNextUse()},
    }
        .dump();
}

// "tile X Y": what the cell holds, by item number. Nothing while the cell's chunk is not in, as the world then
// answers a void that no cell of a saved world holds.
std::string Tile(std::string_view arguments)
{
    const auto numbers = Engine::Text::Split(arguments, ' ');
    if (!PlayerInPlay() || numbers.size() != 2)
        return {};
    const auto x = Engine::Text::ParseInt(numbers[0]);
    const auto y = Engine::Text::ParseInt(numbers[1]);
    if (!x || !y)
        return {};
    const IWorld& world = Main::Instance().GetWorld();
    const Vector2i cell(*x, *y);
    if (!world.GetChunk(cell))
        return {};
    const TileData tile = world.GetTileData(cell);
    return nlohmann::json{{"tile", static_cast<int>(tile.tileId)}, {"wall", static_cast<int>(tile.wallId)}}.dump();
}

// What a probe of a cell under a finger needs: the player in play, the camera and the input. Nothing in `answer` when
// there is none of them; {"ready": false} there while the game takes no fingers on the world or still shows its
// loading screen, behind which the player is not yet where it will stand.
struct FingerOnTheWorld {
    const IPlayer* player = nullptr;
    const Engine::Camera* camera = nullptr;
    const IInput* input = nullptr;
    std::optional<std::string> answer;
};

FingerOnTheWorld ReadyForAFinger()
{
    FingerOnTheWorld ready{PlayerInPlay(), Engine::Camera::Main()};
    const auto* client = dynamic_cast<const IPlayerClient*>(ready.player);
    ready.input = client ? client->Input() : nullptr;
    if (!ready.player || !ready.camera || !ready.input)
        ready.answer = std::string();
    else if (!ready.input->Enabled() || Main::Instance().GetLoadingScreen().IsShown())
        ready.answer = nlohmann::json{{"ready", false}}.dump();
    return ready;
}

// "dig": a block that the held pickaxe digs from where the player stands, in the order that a player would try them,
// beside and then below, and that a finger on its middle digs: the cell, its item number, its middle on the screen,
// the seconds of holding that it takes and the player's cell that it was chosen from. {"ready": false} while the game
// takes no fingers on the world or still shows its loading screen, behind which the player is not yet where it will
// stand. Nothing when the hand holds no pickaxe or no such block is in reach: air, what the pickaxe cannot break, the
// ground that carries a tree or a chest, and a block whose middle lies under a joystick's corner or a control of the
// interface are left out, and so is a block that a villager stands in front of, whom a finger there talks to.
std::string Dig(std::string_view)
{
    const auto [player, camera, input, answer] = ReadyForAFinger();
    if (answer)
        return *answer;
    const ItemPtr& tool = player->ItemInHand();
    if (!tool || tool->Properties().tool.toolType != ToolType::Pickaxe)
        return {};
    const IWorld& world = Main::Instance().GetWorld();
    const PlayerController& controller = player->GetPlayerController();
    const Destroyer destroyer(Main::Instance(), {}, ChunkletLayer::Main);
    const Vector2i at = player->CurrentPosWorld();
    const auto villagers = world.GetNearbyEntities(player->OccupiedChunk(), {EntityBehavior::NPC});
    // As a tap finds the villager it talks to: one whose box meets the tapped cell's.
    const auto onVillager = [&villagers](Vector2i cell) {
        const Bounds tapped{cell.ToVector2(), {1, 1}};
        return std::ranges::any_of(
            villagers, [&tapped](const ILivingCreature* villager) { return villager->GetBounds().Intersects(tapped); });
    };
    for (int dy = 0; dy >= -3; --dy) {
        for (const int dx : {1, -1, 2, -2, 0}) {
            const Vector2i cell = at + Vector2i(dx, dy);
            if (!controller.InRange(cell, Constants::DIG_RADIUS))
                continue;
            const TileData tile = world.GetTileData(cell);
            if (tile.tileId == ItemId::Air || !tile.GetTileSettings(ChunkletLayer::Main).CanDig(tool.get()) ||
                !destroyer.CanDestroy(cell, tile) || !input->ClicksAt(camera->WorldToScreenPoint(cell.ToVector2())) ||
                onVillager(cell))
                continue;
            const Vector2 screen = OnScreen(*camera, cell.ToVector2());
            return nlohmann::json{{"cell", {cell.x, cell.y}},
                                  {"tile", static_cast<int>(tile.tileId)},
                                  {"screen", {screen.x, screen.y}},
                                  {"seconds", PlayerController::MiningSpeed(tile, *tool)},
                                  {"from", {at.x, at.y}}}
                .dump();
        }
    }
    return {};
}

// "place": an empty cell that a finger on its middle fills with the block in hand, from where the player stands, beside
// the player and then below and above it: the cell and its middle on the screen. {"ready": false} as for "dig".
// Nothing when the hand holds no block or no such cell is in reach: one that the player or a creature stands in, or
// whose middle lies under a joystick's corner or a control of the interface, is left out.
std::string Place(std::string_view)
{
    const auto [player, camera, input, answer] = ReadyForAFinger();
    if (answer)
        return *answer;
    const ItemPtr& held = player->ItemInHand();
    const TileData block = held ? TileSet::GetTile(held->GetItemId()) : TileData{};
    if (!held || block.tileId == ItemId::Void || block.tileId == ItemId::Air)
        return {};
    IWorld& world = Main::Instance().GetWorld();
    const PlayerController& controller = player->GetPlayerController();
    const Vector2i at = player->CurrentPosWorld();
    for (const int dy : {0, -1, 1, -2, 2}) {
        for (const int dx : {1, -1, 2, -2}) {
            const Vector2i cell = at + Vector2i(dx, dy);
            const TileData tile = world.GetTileData(cell);
            const MoveDirection facing = dx > 0 ? MoveDirection::Right : MoveDirection::Left;
            if (!controller.InRange(cell, Constants::DIG_RADIUS) || tile.tileId != ItemId::Air ||
                player->GetBounds().Intersects(Bounds{cell.ToVector2(), {1, 1}}) ||
                !Main::Instance().GetBuildManager().CanBuildOverEntity(std::array{cell}, cell) ||
                !block.GetTileSettings(ChunkletLayer::Main)
                     .CanBuild(cell, block.tileId, facing, ChunkletLayer::Main, world) ||
                !input->ClicksAt(camera->WorldToScreenPoint(cell.ToVector2())))
                continue;
            const Vector2 screen = OnScreen(*camera, cell.ToVector2());
            return nlohmann::json{{"cell", {cell.x, cell.y}}, {"screen", {screen.x, screen.y}}}.dump();
        }
    }
    return {};
}

// What a finger can press on the screen's canvases: each control's name, its parent's and its rectangle, [left, top,
// width, height].
std::string Controls(std::string_view)
{
    auto controls = nlohmann::json::array();
    for (const Engine::Ui::PointerHandler* control : Engine::FindObjectsOfType<Engine::Ui::PointerHandler>()) {
        const auto* canvas = control->GetGameObject().GetComponentInParent<Engine::Ui::Canvas>();
        while (canvas && canvas->GetSpace() == Engine::Ui::Canvas::Space::Layer)
            canvas = canvas->GetGameObject().Parent()
                         ? canvas->GetGameObject().Parent()->GetComponentInParent<Engine::Ui::Canvas>()
                         : nullptr;
        if (!canvas || canvas->GetSpace() != Engine::Ui::Canvas::Space::Screen || !control->TakesPresses() ||
            std::ranges::find(Engine::Ui::Toolkit::Instance().Canvases(), canvas) ==
                Engine::Ui::Toolkit::Instance().Canvases().end())
            continue;
        const Rect rect = control->GetRect().ScreenRect();
        const Engine::GameObject* parent = control->GetGameObject().Parent();
        controls.push_back(
            {{"name", control->GetGameObject().Name()},
             {"parent", parent ? parent->Name() : std::string()},
             {"rect",
              {rect.x, static_cast<float>(Engine::Screen::Height()) - rect.y - rect.height, rect.width, rect.height}}});
    }
    return controls.dump();
}

// The world's clock in ticks, whether it stands still, and the engine's frame count, which goes on regardless.
std::string Clock(std::string_view)
{
    if (!PlayerInPlay())
        return {};
    const IFrameEvents& clock = Main::Instance().GetFrameEvents();
    return nlohmann::json{{"tick", clock.Time()}, {"paused", clock.Paused()}, {"frame", Engine::Time::FrameCount()}}
        .dump();
}

// The players and worlds that the menu lists, by name, in its order.
std::string Saves(std::string_view)
{
    auto players = nlohmann::json::array();
    auto worlds = nlohmann::json::array();
    for (const PlayerData& player : WorldHelper::NewestFirst(WorldHelper::GetSavedPlayers()))
        players.push_back(player.name);
    for (const WorldData& world : WorldHelper::NewestFirst(WorldHelper::GetSavedWorlds()))
        worlds.push_back(world.worldName);
    return nlohmann::json{{"players", players}, {"worlds", worlds}}.dump();
}

// What the game last said of its saves (SaveNotice), in which of the engine's frames, and whether it still shows it;
// nothing while it has said nothing.
std::string LastSaveNotice(std::string_view)
{
    const std::optional<SaveNotice::Said>& last = SaveNotice::Instance().Last();
    if (!last)
        return {};
    const Engine::GameObject* card = Engine::GameObject::Find("SaveNotice/Toast/Card");
    const bool shown = card && card->ActiveInHierarchy() &&
                       card->Child("Text").RequireComponent<Engine::Ui::Text>().GetText() == last->text;
    return nlohmann::json{{"heading", last->heading}, {"text", last->text}, {"frame", last->frame}, {"shown", shown}}
        .dump();
}

// The line of the settings window that says the saves may not be kept for good, while it shows; nothing otherwise.
std::string SavesKeepingLine(std::string_view)
{
    for (const Engine::Ui::Text* text : Engine::FindObjectsOfType<Engine::Ui::Text>()) {
        if (text->GetGameObject().Name() == "SavesKeeping" && text->GetGameObject().ActiveInHierarchy())
            return nlohmann::json{{"text", text->GetText()}}.dump();
    }
    return {};
}

// Whether the world's map is open, and how far it has faded in, from 0 to 1.
std::string Map(std::string_view)
{
    if (!PlayerInPlay() || !GameUI::Instance())
        return {};
    const WorldMapWindow& map = GameUI::Instance()->GetWorldMapWindow();
    return nlohmann::json{{"open", map.IsOpen()}, {"shown", map.IsOpen() ? map.Shown() : 0.0f}}.dump();
}

// "give NAME COUNT [hand]": for the browser test, puts that many of the item, by its name, in the backpack, taken in
// hand if asked, and answers the item's number and how many the backpack then holds, as "pack NAME" answers too.
std::string Give(std::string_view arguments)
{
    const auto words = Engine::Text::Split(arguments, ' ');
    IPlayer* player = PlayerInPlay();
    if (!player || words.size() < 2)
        return {};
    const std::optional<ItemId> id = ParseEnum<ItemId>(words[0]);
    const int count = Engine::Text::ParseInt(words[1]).value_or(0);
    if (!id || count <= 0)
        return {};
    const ItemPtr item = ItemSet::GetItemClone(*id);
    if (!item)
        return {};
    player->GetBackpack()->AddItem(item, count, OriginOfItem::Generated);
    if (words.size() >= 3 && words[2] == "hand") {
        const auto& held = player->GetBackpack()->Items();
        const auto stack =
            std::ranges::find_if(held, [&](const ItemPtr& one) { return one && one->IsSameItem(*item); });
        if (stack != held.end())
            player->TakeItemInHand(*stack);
    }
    return nlohmann::json{{"id", static_cast<int>(*id)}, {"count", player->GetBackpack()->GetItemCount(*id)}}.dump();
}

std::string Pack(std::string_view name)
{
    const IPlayer* player = PlayerInPlay();
    const std::optional<ItemId> id = ParseEnum<ItemId>(name);
    if (!player || !id)
        return {};
    return nlohmann::json{{"id", static_cast<int>(*id)}, {"count", player->GetBackpack()->GetItemCount(*id)}}.dump();
}

} // namespace

void Install()
{
    Engine::Probes::Set("scene", [](std::string_view) { return std::string(Engine::Scenes::ActiveName()); });
    // The engine's frames so far, to wait by the game's own time.
    Engine::Probes::Set("frame", [](std::string_view) { return std::to_string(Engine::Time::FrameCount()); });
    Engine::Probes::Set("player", Player);
    Engine::Probes::Set("tile", Tile);
    Engine::Probes::Set("dig", Dig);
    Engine::Probes::Set("place", Place);
    Engine::Probes::Set("controls", Controls);
    Engine::Probes::Set("saves", Saves);
    Engine::Probes::Set("clock", Clock);
    Engine::Probes::Set("notice", LastSaveNotice);
    Engine::Probes::Set("map", Map);
    Engine::Probes::Set("keeping", SavesKeepingLine);
    // The probes that change the game only where a test drives it, never in a player's page.
    if (Engine::System::TestMayChangeTheGame())
        Engine::Probes::Set("give", Give);
    Engine::Probes::Set("pack", Pack);
    // Where the workers' tasks run on the main thread: the longest that one step of them took since this was last
    // asked, in ms.
    Engine::Probes::Set("workers", [](std::string_view) {
        const std::chrono::duration<double, std::milli> longest = ThreadProcessor::Instance().TakeLongestInlineTask();
        return nlohmann::json{{"longestStepMs", longest.count()}}.dump();
    });
    // The program's heap: the bytes that its allocations hold now, those that it has taken from the system and the
    // most that it has held taken; and of the first, those that the saves' buffers hold for later.
    Engine::Probes::Set("heap", [](std::string_view) {
        const Engine::System::HeapUse heap = Engine::System::Heap();
        return nlohmann::json{{"used", heap.used},
                              {"taken", heap.taken},
                              {"mostTaken", heap.mostTaken},
                              {"shelved", BufferPool::ShelvedBytes()}}
            .dump();
    });
    // The screen as the game sees it: its density, and the safe area's corners in pixels from the lower left.
    Engine::Probes::Set("screen", [](std::string_view) {
        const Vector2 min = Engine::Screen::SafeMin();
        const Vector2 max = Engine::Screen::SafeMax();
        return nlohmann::json{{"dpi", Engine::Screen::Dpi()},
                              {"size", {Engine::Screen::Width(), Engine::Screen::Height()}},
                              {"safe", {min.x, min.y, max.x, max.y}}}
            .dump();
    });
}

} // namespace Quorvale::GameProbes
