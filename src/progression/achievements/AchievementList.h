#pragma once

#include "catalogue/ids/ItemId.h"
#include "progression/achievements/Achievement.h"

#include <memory>
#include <span>
#include <vector>

namespace Quorvale {

class IPlayerClient;

using Achievements = std::vector<std::unique_ptr<Achievement>>;

inline constexpr std::size_t AchievementCount = 21;
inline constexpr std::size_t WoodAchievementIndex = 1;

// The four kinds of trunk.
std::vector<ItemId> TreeBlocks();

// The game's achievements, named in order by `ids`. Throws unless there is an id for each.
Achievements MakeAchievements(std::span<const std::string> ids, IPlayerClient& player);

} // namespace Quorvale
