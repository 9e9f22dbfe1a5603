/*
 * Writes the kills as a count followed by kind and number pairs, and reads them back in the same
 * order.
 */
#include "persistence/players/KillTable.h"

#include "persistence/SaveError.h"

namespace Quorvale::KillTable {

void Serialize(ByteWriter& writer, const std::map<EntityId, int>& kills)
{
    writer.Count(kills.size());
    for (const auto& [kind, count] : kills) {
        writer.Id(kind);
        writer.Int32(count);
    }
}

std::map<EntityId, int> Deserialize(ByteReader& reader)
{
    std::map<EntityId, int> kills;
    for (std::size_t left = reader.Count(EntrySize); left > 0; --left) {
        // Read in a statement of its own, since the evaluation order of call arguments is
        // unspecified and the kind comes first in the file.
        const auto kind = reader.Id<EntityId>();
        if (!kills.emplace(kind, reader.Int32()).second)
            throw DamagedSaveError("a creature's kills are listed twice");
    }
    return kills;
}

} // namespace Quorvale::KillTable
