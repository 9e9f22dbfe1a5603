/*
 * Turns game enums into clip names and clip names into paths in the data folder. The lookups give
 * bare names, with an empty one for silence, and SoundPath and MusicPath put the folder in front.
 * AllPaths runs the same lookups over the enum values, so a clip added to a lookup is listed too,
 * while a new constant must be put into its starting list by hand.
 */
#include "ui/sound/Clips.h"

#include <fmt/core.h>

namespace Quorvale::Clips {
namespace {

// Magic missiles share one projectile type, so only the trail tells them apart; a trail without a
// case is silent.
std::string_view SoundOfMissile(ParticleType trail)
{
    switch (trail) {
    case ParticleType::RayHit: return Ray;
    case ParticleType::FireBallImp:
    case ParticleType::FireBall: return "ShootDemon";
    case ParticleType::FireBolt:
    case ParticleType::IceBolt:
    case ParticleType::PoisonBolt: return "ShootWizard";
    case ParticleType::PoisonArrow: return "ShootSpawn";
    case ParticleType::WyvernBomb: return "ShootWyvern";
    default: return {};
    }
}

} // namespace

std::string SoundPath(std::string_view sound)
{
    return fmt::format("Sounds/{}", sound);
}

std::string MusicPath(std::string_view music)
{
    return fmt::format("Music/{}", music);
}

std::string_view SoundOf(SoundType type)
{
    // Shoot and BuildBlock name no clip: shots go through SoundOfShot, blocks use SoftBlock or
    // HardBlock.
    const bool silent = type == SoundType::None || type == SoundType::Shoot || type == SoundType::BuildBlock;
    return silent ? std::string_view() : EnumName(type);
}

std::string_view MusicOf(BiomeId biome)
{
    return biome == BiomeId::None || biome == BiomeId::Mushroom ? std::string_view() : EnumName(biome);
}

std::string_view SoundOfShot(ProjectileType type, ParticleType trail)
{
    switch (type) {
    case ProjectileType::Arrow:
    case ProjectileType::MegaSkeletonArrow: return "ShootArrow";
    case ProjectileType::Shuriken: return "ThrowShuriken";
    case ProjectileType::Snowball: return "ThrowSnowball";
    case ProjectileType::ThrowingKnife: return "ThrowKnife";
    case ProjectileType::MagicMissile: return SoundOfMissile(trail);
    default: return {};
    }
}

std::vector<std::string> AllPaths()
{
    std::vector sounds{SoftBlock, HardBlock, SnowCannon, Rain};
    for (const SoundType type : EnumValues<SoundType>())
        sounds.push_back(SoundOf(type));
    // The trail matters only to MagicMissile, whose clips the next loop collects, so one value
    // will do.
    for (const ProjectileType type : EnumValues<ProjectileType>())
        sounds.push_back(SoundOfShot(type, ParticleType{}));
    for (const ParticleType trail : EnumValues<ParticleType>())
        sounds.push_back(SoundOfMissile(trail));

    std::vector names{MusicPath(MenuMusic)};
    for (const BiomeId biome : EnumValues<BiomeId>()) {
        if (!MusicOf(biome).empty())
            names.push_back(MusicPath(MusicOf(biome)));
    }
    // Repeats stay in the list: Arrow and MegaSkeletonArrow both add ShootArrow.
    for (const std::string_view sound : sounds) {
        if (!sound.empty())
            names.push_back(SoundPath(sound));
    }
    return names;
}

} // namespace Quorvale::Clips
