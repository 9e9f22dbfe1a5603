#pragma once

#include "catalogue/ids/EntityId.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvale {

struct ChunkRecord;

// The game playing by itself, to be killed at any moment: it creates worlds, digs, saves, travels and leaves, over and
// over. Into each chunk that it is about to save it builds a number, one higher than the last, and once the chunk is
// written it tells so on its standard output, a report a line.
class SavingDrill final : public Engine::Behaviour {
public:
    // The player is numbered too, by its kills of this kind.
    static constexpr EntityId Tally = EntityId::Rabbit;

    enum class Activity { Creating, Digging, Saving, Streaming, Leaving, Count };

    struct Report {
        enum class Kind { Begins, WorldSaved, PlayerSaved, ChunkSaved, Error } kind;
        Activity activity{};
        int worldId = 0;
        int chunkX = 0;
        int number = 0; // of the chunk or the player

        std::string ToLine() const;
        static std::optional<Report> FromLine(std::string_view line);
    };

    static int NumberOf(const ChunkRecord& chunk);

private:
    void Start() override;

    Engine::Routine Play();
    Engine::Routine Enter();
    Engine::Routine Dig();
    void Save();
    Engine::Routine Travel();
    void Leave();

    void NumberEverything();
    void ReportAllOnceWritten();
    void ReportOnceWritten(int chunkX);
    static void SendAfterWrites(Report report);
    static void Send(const Report& report);

    int _worldId = 0;
    std::map<int, int> _unsaved; // the numbers, by column
};

} // namespace Quorvale
