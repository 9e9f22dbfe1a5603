/*
 * Plays short sounds through a growing pool of sources, and music, rain and the laser through one
 * fixed source each. Short sounds pass through PlayOnce, which hands the playing to a main-thread
 * task; music passes through CrossFadeTo, which replaces the running Fade routine. Awake has to
 * run first, because it creates the fixed sources that the other methods use. Volumes are read
 * from the preferences when something starts, and pushed to the sources when a preference changes.
 */
#include "ui/sound/SoundController.h"

#include "catalogue/Item.h"
#include "catalogue/TileSettings.h"
#include "core/DontDestroyOnLoadManager.h"
#include "core/IMainInstance.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/files/DataParts.h"
#include "engine/scene/GameObject.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayer.h"
#include "ui/sound/Clips.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {
namespace {

constexpr float DigRepeat = 0.3f;  // seconds
constexpr float RainRange = 120;   // cells
constexpr float TrackPoll = 0.25f; // seconds, while a track is downloaded
constexpr int SoftDigTime = 50;

} // namespace

void SoundController::PlayButtonClick()
{
    PlayOnce(Clips::SoundOf(SoundType::ButtonClick));
}

void SoundController::PlaySound(SoundType type, Vector2)
{
    PlayOnce(Clips::SoundOf(type));
}

void SoundController::PlayShootSound(ProjectileType projectileType, ParticleType particleType, Vector2)
{
    // A snowball has two sounds: the cannon's while the first player holds a snow cannon, else the
    // throwing one. The hand is looked at during the call, not later in the queued task.
    const bool fromCannon = projectileType == ProjectileType::Snowball && PlayerHoldsSnowCannon();
    PlayOnce(fromCannon ? Clips::SnowCannon : Clips::SoundOfShot(projectileType, particleType));
}

void SoundController::PlayBuildSound(const TileSettings& settings, Vector2)
{
    // Only a dig time of exactly 50 sounds soft; lower and higher values both sound hard.
    PlayOnce(settings.DigTimeMultiplyer() == SoftDigTime ? Clips::SoftBlock : Clips::HardBlock);
}

void SoundController::PlayDigSound(SoundType type, Vector2)
{
    // Repeated calls with the same type leave the routine alone, so the sound keeps its beat
    // instead of starting over with each call. Another type replaces it, and a silent type just
    // ends it.
    if (_digTask.IsRunning() && type == _digSoundType)
        return;
    _digTask.Stop();
    _digSoundType = type;
    if (!Clips::SoundOf(type).empty())
        _digTask = StartRoutine(RepeatDigSound(type));
}

void SoundController::StopDigPlaying()
{
    _digTask.Stop();
    _digSoundType = SoundType::None;
}

void SoundController::SetBiomeSound(BiomeId biomeId)
{
    CrossFadeTo(Clips::MusicOf(biomeId));
}

void SoundController::SetMenuSound()
{
    CrossFadeTo(Clips::MenuMusic);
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
    // Moves the source to the new anchor before the rain starts, so that it is not first heard
    // from the old place.
    LateUpdate();
    _weatherSource->SetVolume(MusicVolume());
    _weatherSource->Play(Engine::AudioClip::Find(Clips::SoundPath(Clips::Rain)), true);
}

void SoundController::ActivateLaserSound(Vector2, bool activate)
{
    _laserSource->SetVolume(SoundVolume());
    _laserSource->Play(activate ? Engine::AudioClip::Find(Clips::SoundPath(Clips::Ray)) : nullptr, true);
}

void SoundController::Awake()
{
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
    _ambientSource = &AddSource();
    _laserSource = &AddSource();
    _weatherSource = &AddSource();
    _weatherSource->SetRange(RainRange);

    _main.GameEjected.Subscribe(*this, [this] { Silence(); });
    // The laser's source is not in _sources, so it needs its own line here.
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
    // With no anchor, or once it is gone, the source rests at the origin.
    _weatherSource->GetGameObject().SetPosition(_weatherAnchor ? _weatherAnchor->Position() : Vector2(0));
}

// Each source gets a child object of its own, so the rain can be moved without the others, and
// Silence finds them all among the children.
Engine::AudioSource& SoundController::AddSource()
{
    return Engine::GameObject::Create("AudioSource", &GetGameObject()).AddComponent<Engine::AudioSource>();
}

// Takes the first idle source and adds one only when all are playing. The pool thus grows to the
// largest number of sounds that overlapped, and does not shrink.
Engine::AudioSource& SoundController::FreeSource()
{
    const auto free = std::ranges::find(_sources, false, &Engine::AudioSource::IsPlaying);
    return free != _sources.end() ? **free : *_sources.emplace_back(&AddSource());
}

void SoundController::PlayOnce(std::string_view sound)
{
    if (sound.empty())
        return;
    // The source is chosen inside the task, since one that is idle now may be busy by then. The
    // capture is a view, so the text behind it must outlive the task, as the literals in Clips do.
    const auto play = [this, sound] {
        Engine::AudioSource& source = FreeSource();
        source.SetVolume(SoundVolume());
        source.Play(Engine::AudioClip::Find(Clips::SoundPath(sound)));
    };
    ThreadProcessor::Instance().AddTask(*this, play, Priority::MainThread);
}

void SoundController::CrossFadeTo(std::string_view music)
{
    // Two fades at once would both set the volume, so the old one ends first. An empty name is
    // passed on as an empty track, because MusicPath would make it "Music/", which Fade would take
    // for a real one.
    _fade.Stop();
    _fade = StartRoutine(Fade(music.empty() ? std::string() : Clips::MusicPath(music)));
}

void SoundController::Silence()
{
    // Ends the fade and the digging before the sources are stopped, or either could start a source
    // again.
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

// Has no end of its own: it runs until its handle is stopped or Silence stops all routines. It
// plays before it waits, so the first sound has no delay.
Engine::Routine SoundController::RepeatDigSound(SoundType type)
{
    while (true) {
        PlayOnce(Clips::SoundOf(type));
        co_await Engine::Seconds{DigRepeat};
    }
}

// Without a new track, the old one fades out and in again. A track that is still to be downloaded is asked for ahead
// of the rest of the data and waited for in silence; one that cannot be had now is not played.
Engine::Routine SoundController::Fade(std::string track)
{
    Engine::AudioSource& music = *_ambientSource;
    // The minimum keeps the volume from rising. From 0.4 it stays there until 0.6 s are left (0.6
    // / 1.5 = 0.4), then falls to 0; a fade that was cut short goes on from where it was.
    for (float left = FADE_DURATION; music.IsPlaying() && left > 0; left -= Engine::Time::Delta()) {
        music.SetVolume(std::min(left / FADE_DURATION, music.Volume()));
        co_await Engine::NextFrame{};
    }
    music.SetVolume(0);
    if (!track.empty()) {
        const std::string file = track + ".ogg";
        Engine::DataParts::Progress part = Engine::DataParts::Want(file);
        // The volume is 0 already, but without the stop a failed download would let the old track
        // fade in again.
        if (!part.Ready())
            music.Stop();
        // Each round asks again, as the conditions test the answer stored in part.
        for (; !part.Ready() && !part.failed; part = Engine::DataParts::Want(file))
            co_await Engine::Seconds{TrackPoll};
        if (part.Ready())
            music.Play(Engine::AudioClip::Find(track), true);
    }
    // Rises at the same rate for any setting: 0.4 is reached after 0.6 s and then held. The
    // setting is read in each frame, so a change during the rise counts.
    for (float done = 0; done < FADE_DURATION; done += Engine::Time::Delta()) {
        music.SetVolume(std::min(done / FADE_DURATION, MusicVolume()));
        co_await Engine::NextFrame{};
    }
    // The last frame of the loop can fall short of the full setting; this reaches it exactly.
    music.SetVolume(MusicVolume());
}

} // namespace Quorvale
