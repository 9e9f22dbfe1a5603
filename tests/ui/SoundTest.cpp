#include "core/assets/WorldObjects.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"
#include "persistence/PrefsManager.h"
#include "support/GameTest.h"
#include "ui/sound/Clips.h"
#include "ui/sound/SoundController.h"

#include <algorithm>
#include <cmath>

namespace Quorvale {
namespace {

constexpr float Audible = 0.01f;
constexpr float Silent = 0.0001f;

float Peak(std::span<const float> samples)
{
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

// The real game, mixed into memory.
class Sound : public Testing::GameTest {
protected:
    Sound() : GameTest({.headless = true, .audio = Engine::AudioOutput::Loopback}) {}

    std::vector<float> Listen(float seconds)
    {
        std::vector<float> heard;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames(1);
            const auto mixed = Engine::AudioDevice::Current().Render(Engine::AudioDevice::LoopbackRate / 60);
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
        return heard;
    }

    void SetVolumes(float effects, float music)
    {
        GetMain().GetPrefsManager().SoundComponent.Set(effects);
        GetMain().GetPrefsManager().MusicComponent.Set(music);
        Listen(2 * SoundController::FADE_DURATION + 0.5f);
    }

    ISoundController& sounds = GetMain().GetSoundController();
};

TEST_F(Sound, EveryClipTheGameCanAskForExists)
{
    std::vector<std::string> names = Clips::AllPaths();
    const AssetBox& views = GetMain().GetWorldObjects().EntityBox();
    for (const std::string& id : views.AssetIds()) {
        const Engine::Json view = views.GetJson(id);
        if (const std::string hurt = view["properties"]["hurtSound"].AsString(); !hurt.empty())
            names.push_back("Sounds/" + hurt);
    }
    EXPECT_GT(names.size(), Clips::AllPaths().size());
    for (const std::string& name : names) {
        const auto clip = Engine::AudioClip::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Seconds(), name.starts_with("Music") ? 60 : 0.1) << name;
    }
}

TEST_F(Sound, PlayIsHeardAtTheEffectsVolume)
{
    const std::function<void()> deeds[] = {
        [&] { GetPlayer().ReceiveDamage(nullptr, {0, 0}, DamageType::Mob, 1, 0); },
        [&] { sounds.PlayDigSound(SoundType::DigStone, {}); },
        [&] { sounds.PlayShootSound(ProjectileType::Arrow, {}, {}); },
        [&] { sounds.ActivateLaserSound({}, true); },
    };
    for (const auto& deed : deeds) {
        float peaks[3] = {};
        for (int halves = 0; halves <= 2; ++halves) {
            SetVolumes(halves / 2.0f, 0);
            EXPECT_LT(Peak(Listen(0.2f)), Silent);
            deed();
            peaks[halves] = Peak(Listen(0.25f));
            sounds.StopDigPlaying();
            sounds.ActivateLaserSound({}, false);
        }
        EXPECT_LT(peaks[0], Silent);
        EXPECT_GT(peaks[1], Audible);
        EXPECT_NEAR(peaks[2] / peaks[1], 2, 0.1);
    }
}

TEST_F(Sound, MusicCrossFadesByBiomeAndRainJoinsItWithoutClipping)
{
    SetVolumes(1, 1);
    EXPECT_GT(Peak(Listen(1)), Audible);
    sounds.SetBiomeSound(BiomeId::Desert);
    Listen(SoundController::FADE_DURATION - 0.05f);
    EXPECT_LT(Peak(Listen(0.1f)), Audible);
    Listen(SoundController::FADE_DURATION);
    EXPECT_GT(Peak(Listen(1)), Audible);

    sounds.PauseMusic(true);
    Listen(0.2f);
    EXPECT_LT(Peak(Listen(0.2f)), Silent);
    sounds.SetWeatherSound(WeatherType::Rain, &Engine::GameObject::Create("Cloud"));
    Engine::GameObject::Find("Cloud")->SetPosition(Spawn.ToVector2());
    EXPECT_GT(Peak(Listen(1)), Audible);

    sounds.PauseMusic(false);
    for (const SoundType type : {SoundType::DigPot, SoundType::EntityDeath, SoundType::DropCoins, SoundType::PickUp})
        sounds.PlaySound(type, {});
    EXPECT_LT(Peak(Listen(1)), 1);
}

TEST_F(Sound, LoopsJoinWithoutAClick)
{
    std::vector<std::string> loops = Clips::AllPaths();
    std::erase_if(loops, [](const std::string& name) {
        return !name.starts_with("Music") && !name.ends_with("Rain") && !name.ends_with("Ray");
    });
    for (const std::string& name : loops) {
        Engine::AudioDecoder decoder(name);
        const std::size_t channels = decoder.Channels();
        std::vector<std::int16_t> samples(decoder.FrameCount() * channels);
        ASSERT_EQ(decoder.Read(samples), samples.size());

        constexpr std::size_t Nearby = 4000;
        int largestStep = 0;
        for (const std::size_t start : {channels, samples.size() - Nearby}) {
            for (std::size_t i = start; i < start + Nearby; ++i)
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - channels]));
        }
        EXPECT_LE(std::abs(samples.front() - samples[samples.size() - channels]), largestStep) << name;
    }
}

} // namespace
} // namespace Quorvale
