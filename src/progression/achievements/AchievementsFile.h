#pragma once

#include "progression/achievements/AchievementList.h"

// The content of the file that keeps the progress of the long goals.
namespace Quorvale::AchievementsFile {

SaveBytes Encode(const Achievements& achievements);
// Stops at a record that is damaged or that nobody claims, and keeps what came before.
// Throws DamagedSaveError when the file ends before its records begin.
void Decode(SaveView content, const Achievements& achievements);

} // namespace Quorvale::AchievementsFile
