/*
 * Runs an endless loop: enter a world, do three rounds of digging, saving and travelling, then
 * leave. Before each save, journey and exit, NumberEverything raises the number in the world's
 * chunks and remembers it in _unsaved, from which an entry goes once its report is queued. Reports
 * of saved chunks and players pass through ThreadProcessor as tasks, while the start of an
 * activity is written straight to standard output.
 */
#include "scenarios/developer/SavingDrill.h"

#include "catalogue/TileSet.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/base/Log.h"
#include "persistence/WorldHelper.h"
#include "persistence/players/PlayerSerializer.h"
#include "player/Player.h"
#include "ui/menu/WorldWindow.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/records/ChunkRecord.h"

#include <cstdio>
#include <fmt/format.h>
#include <unistd.h>
#include <utility>

namespace Quorvale {
namespace {

using Activity = SavingDrill::Activity;
using Report = SavingDrill::Report;
using enum Report::Kind;

// A number is a row of blocks high in the sky, a bit a cell.
constexpr int NumberRow = 1170;
// Room for numbers up to 1,048,575, in the first twenty columns of a chunk.
constexpr int NumberBits = 20;
constexpr ItemId One = ItemId::Stone;

// The caller supplies the cells, so one reading serves both a stored record and the live world.
// Bit 0 is the lowest column: Stone in cells 0 and 2 reads as 1 + 4 = 5. A row without Stone reads
// as 0.
template <class CellAt>
int ReadNumber(CellAt cellAt)
{
    int number = 0;
    for (int bit = 0; bit < NumberBits; ++bit)
        number |= (cellAt(bit).tileId == One) << bit;
    return number;
}

IWorld& GetWorld()
{
    return Main::Instance().GetWorld();
}

Player& Hero()
{
    // The cast to a reference throws if the first player is of another type, so callers have no
    // null to check.
    return dynamic_cast<Player&>(*GetWorld().Players().at(0));
}

template <class Choices>
auto OneOf(const Choices& choices)
{
    // Needs at least one choice; Enter calls it only when two or more worlds are saved.
    return choices.at(RandomManager::Next(static_cast<int>(choices.size())));
}

} // namespace

std::string SavingDrill::Report::ToLine() const
{
    // The order of the fields must match FromLine. Chunk 32 of world 7, saved with number 5,
    // becomes "3 0 7 32 5".
    return fmt::format("{} {} {} {} {}\n", static_cast<int>(kind), static_cast<int>(activity), worldId, chunkX, number);
}

std::optional<Report> SavingDrill::Report::FromLine(std::string_view line)
{
    // Both enums are read as plain integers and checked before the casts, so a malformed line
    // gives nullopt rather than a value outside the enum. The copy into a string supplies the
    // terminating zero that sscanf needs and a string_view does not promise.
    int kind = 0;
    int activity = 0;
    Report report{};
    if (std::sscanf(std::string(line).c_str(), "%d %d %d %d %d", &kind, &activity, &report.worldId, &report.chunkX,
                    &report.number) != 5 ||
        kind < 0 || kind > static_cast<int>(Error) || activity < 0 || activity >= static_cast<int>(Activity::Count))
        return std::nullopt;
    report.kind = static_cast<Kind>(kind);
    report.activity = static_cast<Activity>(activity);
    return report;
}

int SavingDrill::NumberOf(const ChunkRecord& chunk)
{
    return ReadNumber([&](int bit) { return chunk.tiles[bit + ChunkRecord::Width * NumberRow]; });
}

void SavingDrill::Start()
{
    // Sent directly, so an error does not wait behind queued tasks.
    Log::MessageLogged().Subscribe(*this, [](Log::Type type, std::string_view, std::string_view) {
        if (type >= Log::Type::Error)
            Send({Error});
    });
    StartRoutine(Play());
}

Engine::Routine SavingDrill::Play()
{
    while (true) {
        co_await Engine::WaitUntil([] { return Main::HasInstance() && Main::Instance().MenuInitialized(); });
        co_await Enter();
        for (int round = 0; round < 3; ++round) {
            co_await Dig();
            Save();
            co_await Travel();
        }
        Leave();
    }
}

// Into a new world now and then, and always while there are few.
Engine::Routine SavingDrill::Enter()
{
    const auto worlds = WorldHelper::GetSavedWorlds();
    const auto players = WorldHelper::GetSavedPlayers();
    const bool createsWorld = worlds.size() < 2 || RandomManager::Next(4) == 0;
    // Announced before the work begins, so a process killed halfway has already told what it was
    // doing.
    if (createsWorld)
        Send({Begins, Activity::Creating});
    WorldWindow::EnterWorld([&]() -> std::optional<WorldData> {
        const PlayerData player = players.empty() ? PlayerData::CreateNew("Drill") : players.front();
        if (players.empty())
            PlayerSerializer::Serialize(player);
        GetWorld().RegisterPlayer(player);
        if (!createsWorld)
            return OneOf(worlds);
        return WorldHelper::CreateWorld(WorldHelper::CreateRandomWorld(false), false, Difficulty::Easy);
    });
    _worldId = GetWorld().GetWorldData().worldId;
    Send({.kind = WorldSaved, .worldId = _worldId});
    co_await Engine::WaitUntil([] { return Main::Instance().GameInitialized() && GetWorld().WorldBuilded(); });

    Hero().SetImmortality(true);
    // Chunks disposed of during play are reported one by one. The key's x is looked up among the
    // columns that NumberEverything stored.
    GetWorld().ChunkDisposed.Subscribe(GetWorld(), [this](Vector1i key) { ReportOnceWritten(key.x); });
}

Engine::Routine SavingDrill::Dig()
{
    constexpr float Stroke = 0.05f;
    Send({Begins, Activity::Digging});
    for (int stroke = 0; stroke < 12; ++stroke) {
        const Vector2i offset{RandomManager::Next(-30, 31), RandomManager::Next(-30, -2)};
        Main::Instance().GetBuildManager().Destroy(&Hero(), true, Hero().CurrentPosWorld() + offset, true, true,
                                                   ChunkletLayer::Main);
        co_await Engine::Seconds{Stroke};
    }
}

// As the autosave does. Play goes on meanwhile.
void SavingDrill::Save()
{
    // The numbers must be in the blocks before Save is called, and the reports are queued only
    // after it.
    NumberEverything();
    Send({Begins, Activity::Saving});
    GetWorld().Save();
    ReportAllOnceWritten();
}

Engine::Routine SavingDrill::Travel()
{
    bool arrived = false;
    // Done before the teleport, because chunks left behind may be disposed of before the hero
    // arrives.
    NumberEverything();
    Send({Begins, Activity::Streaming});
    Hero().Teleport(GetWorld().GetWorldData().worldSpawnPosition + Vector2i(RandomManager::Next(-160, 161), 0),
                    [&arrived] { arrived = true; });
    // The callback writes to a local of this coroutine, whose frame stays alive while it waits
    // here.
    co_await Engine::WaitUntil([&arrived] { return arrived; });
}

void SavingDrill::Leave()
{
    NumberEverything();
    Send({Begins, Activity::Leaving});
    GetWorld().ExitWorld(&Hero(), [] { Main::Instance().EjectGame(); });
    // This still reads the hero, so the world must outlast the call to ExitWorld.
    ReportAllOnceWritten();
}

void SavingDrill::NumberEverything()
{
    ++Hero().GetPlayerData().killedEntities[Tally];
    for (const IChunk* chunk : GetWorld().Chunks()) {
        const int x = chunk->WorldPos().x;
        // The last number is read back from the blocks themselves, so counting continues in a
        // world loaded again. From 5 to 6, the Stone in cells 0 and 2 becomes Stone in cells 1 and
        // 2.
        const int number = ReadNumber([x](int bit) { return GetWorld().GetTileData({x + bit, NumberRow}); }) + 1;
        for (int bit = 0; bit < NumberBits; ++bit) {
            GetWorld().UpdateBlock({x + bit, NumberRow}, TileSet::GetTile(number >> bit & 1 ? One : ItemId::Dirt),
                                   ChunkletLayer::Main, false, false, false);
        }
        // Replaces a number not yet reported, so only the newest is told.
        _unsaved[x] = number;
    }
}

void SavingDrill::ReportAllOnceWritten()
{
    // Ends because each call takes its entry out of the map.
    while (!_unsaved.empty())
        ReportOnceWritten(_unsaved.begin()->first);
    SendAfterWrites({.kind = PlayerSaved, .number = Hero().GetPlayerData().killedEntities[Tally]});
}

void SavingDrill::ReportOnceWritten(int chunkX)
{
    // A column that was never numbered, or is already reported, yields an empty handle and sends
    // nothing.
    if (const auto chunk = _unsaved.extract(chunkX))
        SendAfterWrites({.kind = ChunkSaved, .worldId = _worldId, .chunkX = chunkX, .number = chunk.mapped()});
}

void SavingDrill::SendAfterWrites(Report report)
{
    // The report is captured by value, since the task may run after the caller has returned.
    ThreadProcessor::Instance().AddTask([report] { Send(report); }, Priority::High);
}

// Any thread: so short a write to a pipe arrives whole.
void SavingDrill::Send(const Report& report)
{
    const std::string line = report.ToLine();
    // If the write fails, the process ends at once, without running destructors or exit handlers.
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0)
        _exit(1);
}

} // namespace Quorvale
