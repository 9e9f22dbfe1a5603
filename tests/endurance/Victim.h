#pragma once

#include "catalogue/EntityId.h"

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace Quorvale {
struct ChunkRecord;
}

namespace Quorvale::Testing {

// The game in a process of its own, its workers running free, which digs, travels and saves until it is killed.
// Into each chunk that it is about to save it builds a number, one higher than the last.
class Victim final {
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
    };

    // This process may have no other thread. The victim creates a world first if told to, or if there is none.
    Victim(const std::filesystem::path& saveFolder, int seed, bool createsWorld);
    Victim(const Victim&) = delete;
    ~Victim();

    // Waits for the next report; nothing once the process has ended and all are read.
    std::optional<Report> Listen();
    // False when it had ended by itself.
    bool Kill();

    static int NumberOf(const ChunkRecord& chunk);

private:
    pid_t _process = 0;
    int _pipe = -1;
};

} // namespace Quorvale::Testing
