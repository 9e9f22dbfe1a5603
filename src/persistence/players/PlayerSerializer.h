#pragma once

#include "persistence/ByteConverter.h"
#include "persistence/players/ExploredMapRecord.h"
#include "world/records/PlayerData.h"

#include <optional>

// The player file and the explored-map files. Any thread. Failures throw SaveError.
namespace Quorvale::PlayerSerializer {

// What a save from inside a world stores in place of the record's own values.
struct LiveStats {
    float health = 0;
    float maxHealth = 0; // without the bonus of accessories and effects
    float mana = 0;
    float maxMana = 0; // likewise
};

// With live stats the file is stamped with the present local time. Expired effects are left out.
void Serialize(const PlayerData& player, const std::optional<LiveStats>& live = std::nullopt);
// False when there is no file. The record's id becomes playerId, whatever the file says.
// The record is untouched unless the answer is true.
bool Deserialize(const std::string& playerId, PlayerData& player);

void SerializeWorldMap(const std::string& playerId, int worldId, const ExploredMapRecord& map);
// Nothing when there is no file, or a damaged one, which is logged and set aside.
std::optional<ExploredMapRecord> DeserializeMap(const std::string& playerId, int worldId);

// inventorySlots counts empty slots too; only the size field depends on it.
SaveBytes Encode(const PlayerData& player, std::size_t inventorySlots);
// What the file does not hold keeps the value it has in the given record.
PlayerData Decode(SaveView content, PlayerData player = {});
SaveBytes EncodeMap(const ExploredMapRecord& map);
ExploredMapRecord DecodeMap(SaveView content);

} // namespace Quorvale::PlayerSerializer
