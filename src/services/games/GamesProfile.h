#pragma once

#include "persistence/ByteConverter.h"
#include "services/games/IGamesService.h"

// The content of the local games service's file.
namespace Quorvale::GamesProfile {

SaveBytes Encode(std::span<const AchievementState> states);
// Throws DamagedSaveError.
std::vector<AchievementState> Decode(SaveView content);

} // namespace Quorvale::GamesProfile
