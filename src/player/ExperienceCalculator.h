#pragma once

#include <algorithm>
#include <cmath>

// The experience curve: three parabolas, which meet at levels 17 and 32.
namespace Quorvale::ExperienceCalculator {

inline constexpr int TotalExp17 = 394;
inline constexpr int TotalExp32 = 1628;

// All the experience that it takes to reach the level.
constexpr int LevelToExp(int level)
{
    if (level <= 16)
        return level * (level + 6);
    if (level <= 31)
        return (5 * level - 81) * level / 2 + 360;
    return (9 * level - 325) * level / 2 + 2220;
}

inline int ExpToLevel(int exp)
{
    const auto points = static_cast<float>(std::max(exp, 0));
    if (exp < TotalExp17)
        return std::clamp(static_cast<int>(std::sqrt(points + 9) - 3), 0, 16);
    if (exp < TotalExp32)
        return std::clamp(static_cast<int>((std::sqrt(10 * points - 1959.75f) + 40.5f) / 5), 17, 31);
    return static_cast<int>((std::sqrt(18 * points - 13553.75f) + 162.5f) / 9);
}

constexpr int XpToNextLevelFromLevel(int currentLevel)
{
    if (currentLevel <= 15)
        return 2 * currentLevel + 7;
    return currentLevel <= 30 ? 5 * currentLevel - 38 : 9 * currentLevel - 158;
}

inline int XpToNextLevelFromExp(int exp)
{
    return LevelToExp(ExpToLevel(exp) + 1) - exp;
}

// What has been gained within the present level.
inline int RequiredLevelToLevelUp(int exp)
{
    return exp - LevelToExp(ExpToLevel(exp));
}

} // namespace Quorvale::ExperienceCalculator
