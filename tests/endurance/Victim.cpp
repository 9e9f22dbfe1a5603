#include "endurance/Victim.h"

#include "app/GameScenes.h"
#include "catalogue/TileSet.h"
#include "core/Constants.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/RandomManager.h"
#include "core/threads/ThreadProcessor.h"
#include "endurance/Dice.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/WorldLock.h"
#include "engine/files/Files.h"
#include "engine/scene/Scenes.h"
#include "persistence/PlayerSerializer.h"
#include "persistence/WorldHelper.h"
#include "player/Player.h"
#include "ui/menu/WorldWindow.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/records/ChunkRecord.h"

#include <csignal>
#include <map>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace Quorvale::Testing {
namespace {

using Activity = Victim::Activity;
using Report = Victim::Report;
using enum Report::Kind;

// A number is a row of blocks high in the sky, a bit a cell.
constexpr int NumberRow = 1170;
constexpr int NumberBits = 20;
constexpr ItemId One = ItemId::Stone;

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

class Game final {
public:
    Game(const std::filesystem::path& saveFolder, int seed, int pipe)
        : _application(
              {.persistentFolder = saveFolder, .dataFolder = Engine::Files::DefaultDataFolder(), .headless = true}),
          _dice(seed),
          _pipe(pipe)
    {
        Log::MessageLogged().Subscribe(_application, [this](Log::Type type, std::string_view, std::string_view) {
            if (type >= Log::Type::Error)
                Send({Error});
        });
        RandomManager::Seed(seed);
        ThreadProcessor::SetPacing(WorkerPacing::Free);
        GameScenes::Install();
        Engine::Scenes::Load(Constants::SplashScene);
    }

    [[noreturn]] void Play(bool createsWorld)
    {
        while (true) {
            RunUntil([] { return Main::HasInstance() && Main::Instance().MenuInitialized(); });
            Enter(std::exchange(createsWorld, false));
            for (int round = 0; round < 3; ++round) {
                Dig();
                Save();
                Travel();
            }
            Leave();
        }
    }

private:
    void Enter(bool createsWorld)
    {
        const auto worlds = WorldHelper::GetSavedWorlds();
        const auto players = WorldHelper::GetSavedPlayers();
        {
            const Engine::WorldLock lock;
            if (createsWorld || worlds.empty())
                Send({Begins, Activity::Creating});
            WorldWindow::EnterWorld([&]() -> std::optional<WorldData> {
                const PlayerData player = players.empty() ? PlayerData::CreateNew("Victim") : players.front();
                if (players.empty())
                    PlayerSerializer::Serialize(player);
                GetWorld().RegisterPlayer(player);
                if (!createsWorld && !worlds.empty())
                    return _dice.OneOf(worlds);
                return WorldHelper::CreateWorld(WorldHelper::CreateRandomWorld(false), false, Difficulty::Easy);
            });
        }
        _worldId = GetWorld().GetWorldData().worldId;
        Send({.kind = WorldSaved, .worldId = _worldId});
        RunUntil([] { return Main::Instance().GameInitialized() && GetWorld().WorldBuilded(); });

        Hero().SetImmortality(true);
        GetWorld().ChunkDisposed.Subscribe(GetWorld(), [this](Vector1i key) { ReportOnceWritten(key.x); });
    }

    void Dig()
    {
        Send({Begins, Activity::Digging});
        for (int stroke = 0; stroke < 12; ++stroke) {
            const Vector2i offset{_dice.Between(-30, 30), _dice.Between(-30, -3)};
            {
                const Engine::WorldLock lock;
                Main::Instance().GetBuildManager().Destroy(&Hero(), true, Hero().CurrentPosWorld() + offset, true, true,
                                                           ChunkletLayer::Main);
            }
            _application.Step(0.05);
        }
    }

    // As the autosave does. Play goes on meanwhile.
    void Save()
    {
        const Engine::WorldLock lock;
        NumberEverything();
        Send({Begins, Activity::Saving});
        GetWorld().Save();
        ReportAllOnceWritten();
    }

    void Travel()
    {
        bool arrived = false;
        {
            const Engine::WorldLock lock;
            NumberEverything();
            Send({Begins, Activity::Streaming});
            Hero().Teleport(GetWorld().GetWorldData().worldSpawnPosition + Vector2i(_dice.Between(-160, 160), 0),
                            [&arrived] { arrived = true; });
        }
        RunUntil([&] { return arrived; });
    }

    void Leave()
    {
        const Engine::WorldLock lock;
        NumberEverything();
        Send({Begins, Activity::Leaving});
        GetWorld().ExitWorld(&Hero(), [] { Main::Instance().EjectGame(); });
        ReportAllOnceWritten();
    }

    void NumberEverything()
    {
        ++Hero().GetPlayerData().killedEntities[Victim::Tally];
        for (const IChunk* chunk : GetWorld().Chunks()) {
            const int x = chunk->WorldPos().x;
            const int number = ReadNumber([x](int bit) { return GetWorld().GetTileData({x + bit, NumberRow}); }) + 1;
            for (int bit = 0; bit < NumberBits; ++bit) {
                GetWorld().UpdateBlock({x + bit, NumberRow}, TileSet::GetTile(number >> bit & 1 ? One : ItemId::Dirt),
                                       ChunkletLayer::Main, false, false, false);
            }
            _unsaved[x] = number;
        }
    }

    void ReportAllOnceWritten()
    {
        while (!_unsaved.empty())
            ReportOnceWritten(_unsaved.begin()->first);
        SendAfterWrites({.kind = PlayerSaved, .number = Hero().GetPlayerData().killedEntities[Victim::Tally]});
    }

    void ReportOnceWritten(int chunkX)
    {
        if (const auto chunk = _unsaved.extract(chunkX))
            SendAfterWrites({.kind = ChunkSaved, .worldId = _worldId, .chunkX = chunkX, .number = chunk.mapped()});
    }

    void SendAfterWrites(Report report) const
    {
        ThreadProcessor::Instance().AddTask([this, report] { Send(report); }, Priority::High);
    }

    // Any thread: so short a write to a pipe arrives whole.
    void Send(Report report) const
    {
        if (write(_pipe, &report, sizeof report) < 0)
            _exit(1);
    }

    void RunUntil(const std::function<bool()>& condition)
    {
        while (!condition())
            _application.Step();
    }

    static Player& Hero() { return dynamic_cast<Player&>(*GetWorld().Players().at(0)); }

    Engine::Application _application;
    Dice _dice;
    int _pipe;
    int _worldId = 0;
    std::map<int, int> _unsaved; // the numbers, by column
};

} // namespace

Victim::Victim(const std::filesystem::path& saveFolder, int seed, bool createsWorld)
{
    int ends[2];
    if (pipe(ends) != 0 || (_process = fork()) < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start the victim");
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ends[0]);
        Log::Guard("the victim", [&] { Game(saveFolder, seed, ends[1]).Play(createsWorld); });
        _exit(1);
    }
    close(ends[1]);
    _pipe = ends[0];
}

Victim::~Victim()
{
    if (_process > 0)
        Kill();
    close(_pipe);
}

std::optional<Report> Victim::Listen()
{
    Report report{};
    return read(_pipe, &report, sizeof report) == sizeof report ? std::optional(report) : std::nullopt;
}

bool Victim::Kill()
{
    int status = 0;
    kill(_process, SIGKILL);
    waitpid(std::exchange(_process, 0), &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int Victim::NumberOf(const ChunkRecord& chunk)
{
    return ReadNumber([&](int bit) { return chunk.tiles[bit + ChunkRecord::Width * NumberRow]; });
}

} // namespace Quorvale::Testing
