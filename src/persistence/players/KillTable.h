#pragma once

#include "catalogue/ids/EntityId.h"
#include "persistence/ByteConverter.h"

#include <map>

// The kills by kind of creature, as both the world file and the player file hold them.
namespace Quorvale::KillTable {

constexpr int EntrySize = 6;

void Serialize(ByteWriter& writer, const std::map<EntityId, int>& kills);
std::map<EntityId, int> Deserialize(ByteReader& reader);

} // namespace Quorvale::KillTable
