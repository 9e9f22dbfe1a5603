#pragma once

#include "persistence/ByteConverter.h"

#include <string_view>

namespace Quorvale {

struct WorldData;

// The file "WorldData". Failures throw SaveError.
namespace WorldSerializer {

constexpr std::string_view FileName = "WorldData";

// Stamps the file with the given world clock and the present UTC time. Any thread, on a copy of the record.
void Serialize(const WorldData& world, std::int64_t clock);
// The same with the running game clock, or with the record's own while there is none. Main thread.
void Serialize(const WorldData& world);

// The answer's id is always worldId, whatever the file says: the folder decides where saves go.
WorldData Deserialize(int worldId);

SaveBytes Encode(const WorldData& world, std::int64_t clock, std::int64_t lastTimePlayed);
WorldData Decode(SaveView content);

} // namespace WorldSerializer
} // namespace Quorvale
