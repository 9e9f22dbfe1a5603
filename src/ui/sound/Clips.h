#pragma once

#include "catalogue/ids/BiomeId.h"
#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ParticleType.h"
#include "catalogue/ids/SoundType.h"

#include <string>
#include <string_view>
#include <vector>

// Which clip goes with what.
namespace Quorvale::Clips {

inline constexpr std::string_view SoftBlock = "BuildSoft";
inline constexpr std::string_view HardBlock = "BuildHard";
inline constexpr std::string_view SnowCannon = "ShootSnowCannon";
inline constexpr std::string_view Ray = "DarkSpiritRay";
inline constexpr std::string_view Rain = "Rain";
inline constexpr std::string_view MenuMusic = "Menu";

// These three answer an empty name where there is nothing to hear.
std::string_view SoundOf(SoundType type);
std::string_view SoundOfShot(ProjectileType type, ParticleType trail);
std::string_view MusicOf(BiomeId biome);

// In the data folder.
std::string SoundPath(std::string_view sound);
std::string MusicPath(std::string_view music);
// Of every clip that the game can ask for.
std::vector<std::string> AllPaths();

} // namespace Quorvale::Clips
