#include "ui/sound/SoundController.h"

#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/IMainInstance.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "persistence/PrefsManager.h"
#include "player/IPlayer.h"
#include "world/IWorld.h"

#include <algorithm>
#include <fmt/core.h>

namespace Quorvale {
namespace {

constexpr float DigRepeat = 0.3f; // seconds
constexpr float RainRange = 120;  // cells
constexpr int SoftDigTime = 50;

constexpr std::string_view SoftBlock = "BuildSoft";
constexpr std::string_view HardBlock = "BuildHard";
constexpr std::string_view SnowCannon = "ShootSnowCannon";
constexpr std::string_view Ray = "DarkSpiritRay";
constexpr std::string_view Rain = "Rain";
constexpr std::string_view MenuMusic = "Menu";

std::string SoundPath(std::string_view sound)
{
    return fmt::format("Sounds/{}", sound);
}

std::string MusicPath(std::string_view music)
{
    return fmt::format("Music/{}", music);
}

// These four answer an empty name where there is nothing to hear.
std::string_view SoundOf(SoundType type)
{
    const bool silent = type == SoundType::None || type == SoundType::Shoot || type == SoundType::BuildBlock;
    return silent ? std::string_view() : EnumName(type);
}

std::string_view MusicOf(BiomeId biome)
{
    return biome == BiomeId::None || biome == BiomeId::Mushroom ? std::string_view() : EnumName(biome);
}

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

} // namespace

std::vector<std::string> SoundController::ClipNames()
{
    std::vector sounds{SoftBlock, HardBlock, SnowCannon, Rain};
    for (const SoundType type : EnumValues<SoundType>())
        sounds.push_back(SoundOf(type));
    for (const ProjectileType type : EnumValues<ProjectileType>())
        sounds.push_back(SoundOfShot(type, ParticleType{}));
    for (const ParticleType trail : EnumValues<ParticleType>())
        sounds.push_back(SoundOfMissile(trail));

    std::vector names{MusicPath(MenuMusic)};
    for (const BiomeId biome : EnumValues<BiomeId>()) {
        if (!MusicOf(biome).empty())
            names.push_back(MusicPath(MusicOf(biome)));
    }
    for (const std::string_view sound : sounds) {
        if (!sound.empty())
            names.push_back(SoundPath(sound));
    }
    return names;
}

void SoundController::PlayButtonClick()
{
    PlayOnce(SoundOf(SoundType::ButtonClick));
}

void SoundController::PlaySound(SoundType type, Vector2)
{
    PlayOnce(SoundOf(type));
}

void SoundController::PlayShootSound(ProjectileType projectileType, ParticleType particleType, Vector2)
{
    const bool fromCannon = projectileType == ProjectileType::Snowball && PlayerHoldsSnowCannon();
    PlayOnce(fromCannon ? SnowCannon : SoundOfShot(projectileType, particleType));
}

void SoundController::PlayBuildSound(const TileSettings& settings, Vector2)
{
    PlayOnce(settings.DigTimeMultiplyer() == SoftDigTime ? SoftBlock : HardBlock);
}

void SoundController::PlayDigSound(SoundType type, Vector2)
{
    if (_digTask.IsRunning() && type == _digSoundType)
        return;
    _digTask.Stop();
    _digSoundType = type;
    if (!SoundOf(type).empty())
        _digTask = StartRoutine(RepeatDigSound(type));
}

void SoundController::StopDigPlaying()
{
    _digTask.Stop();
    _digSoundType = SoundType::None;
}

void SoundController::SetBiomeSound(BiomeId biomeId)
{
    CrossFadeTo(MusicOf(biomeId));
}

void SoundController::SetMenuSound()
{
    CrossFadeTo(MenuMusic);
}

void SoundController::PauseMusic(bool pause)
{
    _ambientSource->SetPaused(pause);
    _weatherSource->SetPaused(pause);
}

void SoundController::SetWeatherSound(WeatherType weatherType, Engine::GameObject* parent)
{
    _weatherAnchor = parent;
    _weatherSource->Stop();
    if (weatherType != WeatherType::Rain)
        return;
    LateUpdate();
    _weatherSource->SetVolume(MusicVolume());
    _weatherSource->Play(Engine::AudioClip::Find(SoundPath(Rain)), true);
}

void SoundController::ActivateLaserSound(Vector2, bool activate)
{
    _laserSource->SetVolume(SoundVolume());
    _laserSource->Play(activate ? Engine::AudioClip::Find(SoundPath(Ray)) : nullptr, true);
}

void SoundController::Awake()
{
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
    _ambientSource = &AddSource();
    _laserSource = &AddSource();
    _weatherSource = &AddSource();
    _weatherSource->SetRange(RainRange);

    _main.GameEjected.Subscribe(*this, [this] { Silence(); });
    _main.GetPrefsManager().SoundComponent.ValueChanged.Subscribe(*this, [this](float volume) {
        _laserSource->SetVolume(volume);
        for (Engine::AudioSource* source : _sources)
            source->SetVolume(volume);
    });
    _main.GetPrefsManager().MusicComponent.ValueChanged.Subscribe(*this, [this](float volume) {
        _ambientSource->SetVolume(volume);
        _weatherSource->SetVolume(volume);
    });
}

// The rain follows its anchor instead of being its child, so that it does not end with the anchor's scene.
void SoundController::LateUpdate()
{
    _weatherSource->GetGameObject().SetPosition(_weatherAnchor ? _weatherAnchor->Position() : Vector2(0));
}

Engine::AudioSource& SoundController::AddSource()
{
    return Engine::GameObject::Create("AudioSource", &GetGameObject()).AddComponent<Engine::AudioSource>();
}

Engine::AudioSource& SoundController::FreeSource()
{
    const auto free = std::ranges::find(_sources, false, &Engine::AudioSource::IsPlaying);
    return free != _sources.end() ? **free : *_sources.emplace_back(&AddSource());
}

void SoundController::PlayOnce(std::string_view sound)
{
    if (sound.empty())
        return;
    const auto play = [this, sound] {
        Engine::AudioSource& source = FreeSource();
        source.SetVolume(SoundVolume());
        source.Play(Engine::AudioClip::Find(SoundPath(sound)));
    };
    ThreadProcessor::Instance().AddTask(*this, play, Priority::MainThread);
}

void SoundController::CrossFadeTo(std::string_view music)
{
    _fade.Stop();
    _fade = StartRoutine(Fade(music.empty() ? nullptr : Engine::AudioClip::Find(MusicPath(music))));
}

void SoundController::Silence()
{
    StopAllRoutines();
    _digSoundType = SoundType::None;
    for (Engine::AudioSource* source : GetGameObject().GetComponentsInChildren<Engine::AudioSource>())
        source->Stop();
}

bool SoundController::PlayerHoldsSnowCannon() const
{
    const auto& players = _main.GetWorld().Players();
    const ItemPtr held = players.empty() ? nullptr : players.front()->ItemInHand();
    return held && held->Properties().weapon.weaponType == WeaponType::SnowCannon;
}

float SoundController::SoundVolume() const
{
    return _main.GetPrefsManager().SoundComponent.Get();
}

float SoundController::MusicVolume() const
{
    return _main.GetPrefsManager().MusicComponent.Get();
}

Engine::Routine SoundController::RepeatDigSound(SoundType type)
{
    while (true) {
        PlayOnce(SoundOf(type));
        co_await Engine::Seconds{DigRepeat};
    }
}

// Without a new clip, the old one fades out and in again.
Engine::Routine SoundController::Fade(Engine::AudioClipPtr clip)
{
    Engine::AudioSource& music = *_ambientSource;
    for (float left = FADE_DURATION; music.IsPlaying() && left > 0; left -= Engine::Time::Delta()) {
        music.SetVolume(std::min(left / FADE_DURATION, music.Volume()));
        co_await Engine::NextFrame{};
    }
    music.SetVolume(0);
    if (clip)
        music.Play(clip, true);
    for (float done = 0; done < FADE_DURATION; done += Engine::Time::Delta()) {
        music.SetVolume(std::min(done / FADE_DURATION, MusicVolume()));
        co_await Engine::NextFrame{};
    }
    music.SetVolume(MusicVolume());
}

} // namespace Quorvale
