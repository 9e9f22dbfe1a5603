#pragma once

#include "catalogue/ids/EntityId.h"

#include <vector>

namespace Quorvale {

class IPlayer;

namespace DebugSpawning {

enum class Swimmers { GetAPool, StayDry };

// In the order of their names.
std::vector<EntityId> CreatureKinds();

// Digs out room ten cells in front of the player and, if the creature then fits, puts it there.
void SpawnBefore(const IPlayer& player, EntityId kind, Swimmers swimmers);

} // namespace DebugSpawning
} // namespace Quorvale
