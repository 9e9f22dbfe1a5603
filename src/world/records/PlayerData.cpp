/*
 * Builds a new player's record with health and mana at their maxima, a fresh id and the new mark
 * set.
 */
#include "world/records/PlayerData.h"

#include "core/Helper.h"

namespace Quorvale {

PlayerData PlayerData::CreateNew(std::string name)
{
    PlayerData player(EntityId::Player, StartHealth, StartHealth, StartMana, StartMana);
    player.id = Helper::CreatePlayerId();
    player.name = std::move(name);
    player.isNew = true;
    return player;
}

} // namespace Quorvale
