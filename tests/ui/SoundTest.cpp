/*
 * The tests run the game without a window, draw its mixed stereo out of memory in step with the
 * frames, and judge it by numbers: peak, root mean square, the share of energy in a band, and the
 * largest step between samples. Sound is drawn only through Listen, which moves the game and the
 * mixer on together, so a change of volume, biome or weather has to be followed by listening
 * before it can be measured. Whatever is heard also gathers in one recording, which the playing
 * tests check for clipping and can leave behind as a wave file.
 */
#include "core/IFrameEvents.h"
#include "core/assets/WorldObjects.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "persistence/settings/PrefsManager.h"
#include "rendering/CameraController.h"
#include "support/PlaygroundTest.h"
#include "ui/sound/Clips.h"
#include "ui/sound/SoundController.h"
#include "world/WorldData.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace Quorvale {
namespace {

// Both limits are amplitudes on a scale where 1 is full. They lie a factor of 100 apart, so a
// faint remnant of, say, 0.001 passes neither as sound nor as silence.
constexpr float Audible = 0.01f;
constexpr float Silent = 0.0001f;

// The samples must not be empty, since the maximum of an empty range is undefined.
float Peak(std::span<const float> samples)
{
    // The projection only steers the comparison and the sample itself comes back, sign and all,
    // hence the outer abs: {-0.5, 0.2} yields -0.5 and then 0.5.
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

float Rms(std::span<const float> samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += sample * sample;
    // For {0.6, -0.8} the squares add up to 1, their mean is 0.5 and the result about 0.71. Empty
    // input counts as silence instead of dividing by zero.
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / samples.size()));
}

// The share of a stretch of stereo's energy that lies between two frequencies.
double ShareIn(std::span<const float> stereo, float low, float high)
{
    // The transform below halves its input again and again, so it needs a power of two: 24,000
    // frames are padded with zeros to 32,768.
    std::size_t size = 1;
    while (size < stereo.size() / 2)
        size *= 2;
    std::vector<std::complex<double>> x(size);
    // Both channels are averaged into one, so what is opposite in left and right cancels out and
    // isn't counted.
    for (std::size_t i = 0; i < stereo.size() / 2; ++i)
        x[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0;
    // Puts the samples in bit-reversed order, which lets the passes below work in place. j counts
    // up from its top bit: with size 8, i = 1 meets j = 4 and i = 3 meets j = 6. Swapping only
    // when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size / 2;
        for (; j & bit; bit /= 2)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one of the full length,
    // until a single one spans the array.
    for (std::size_t length = 2; length <= size; length *= 2) {
        const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / length);
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> odd = w * x[start + k + length / 2];
                // The difference has to be stored first, because the next line overwrites x[start
                // + k], which it reads.
                x[start + k + length / 2] = x[start + k] - odd;
                x[start + k] += odd;
            }
        }
    }
    double inside = 0, total = 0;
    // Bin 0 is a constant offset and not a sound, and for real input the upper half mirrors the
    // lower, so both are left out.
    for (std::size_t k = 1; k < size / 2; ++k) {
        // At a rate of 48,000 and a size of 32,768, bin 1024 would be 1500 Hz. The upper limit is
        // exclusive, so a band from 0 to 1500 would leave that bin out.
        const double frequency = static_cast<double>(k) * Engine::AudioDevice::LoopbackRate / size;
        total += std::norm(x[k]);
        inside += frequency >= low && frequency < high ? std::norm(x[k]) : 0;
    }
    // Silence has no energy to share out and gives 0, so it fails any test that asks for more than
    // a share.
    return total > 0 ? inside / total : 0;
}

// How far the largest step between neighbouring samples stands out from the largest steps of most hundredths of a
// second: a click is a step that the sound around it does not take.
float StandOut(std::span<const float> stereo)
{
    // A hundredth of a second, times two for the interleaved channels.
    constexpr std::size_t Block = Engine::AudioDevice::LoopbackRate / 100 * 2;
    std::vector<float> steps;
    // A tail shorter than a block is dropped. The stretch must hold at least one whole block, or
    // there is no largest step to read at the end.
    for (std::size_t start = 0; start + Block <= stereo.size(); start += Block) {
        float largest = 0;
        // Two samples back is the same channel one frame earlier, so a difference between left and
        // right doesn't count as a step.
        for (std::size_t i = start + 2; i < start + Block; ++i)
            largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
        steps.push_back(largest);
    }
    std::ranges::sort(steps);
    // Ten seconds give 1000 blocks, and the largest step is divided by the one at index 990, the
    // tenth largest. Up to 100 blocks, a second, both are the same element and the result is 1, so
    // only longer stretches can show a click. Silence would divide zero by zero; the caller skips
    // it.
    return steps.back() / steps[steps.size() * 99 / 100];
}

// Writes 16-bit stereo at the loopback rate, with the header's sizes worked out beforehand from
// the number of samples.
void WriteWave(const std::string& path, std::span<const float> stereo)
{
    std::ofstream file(path, std::ios::binary);
    // Writes the lowest byte first, as the format wants, whatever the byte order of the machine.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.put(static_cast<char>(value >> (8 * i)));
    };
    const auto size = static_cast<std::uint32_t>(stereo.size() * 2);
    file << "RIFF";
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    put(36 + size, 4);
    file << "WAVEfmt ";
    put(16, 4);
    put(1, 2); // whole numbers
    put(2, 2);
    put(Engine::AudioDevice::LoopbackRate, 4);
    // Bytes a second: two channels of two bytes for each frame.
    put(Engine::AudioDevice::LoopbackRate * 4, 4);
    put(4, 2);
    put(16, 2);
    file << "data";
    put(size, 4);
    // Clamping keeps a mix beyond full scale from wrapping round to the opposite sign. The cast
    // keeps the bits of negative values: -1 becomes -32767, stored as 0x8001.
    for (const float sample : stereo)
        put(static_cast<std::uint16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)), 2);
}

// The real game, mixed into memory. All that it heard is kept.
template <class Game>
class Loopback : public Game {
protected:
    Loopback() : Game({.headless = true, .audio = Engine::AudioOutput::Loopback}) {}

    // Runs one frame of the game, then draws a sixtieth of a second of sound, so that game time
    // and sound time advance alike. A part of a frame counts as a whole one: 0.125 seconds is 7.5
    // frames and runs 8.
    std::vector<float> Listen(float seconds)
    {
        std::vector<float> heard;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Game::RunFrames(1);
            const auto mixed = Engine::AudioDevice::Current().Render(Engine::AudioDevice::LoopbackRate / 60);
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
        recording.insert(recording.end(), heard.begin(), heard.end());
        return heard;
    }

    void SetVolumes(float effects, float music)
    {
        Game::GetMain().GetPrefsManager().SoundComponent.Set(effects);
        Game::GetMain().GetPrefsManager().MusicComponent.Set(music);
        // Leaves time for a fade out, a fade in and the tail of earlier effects, so that the
        // caller measures the new volume alone.
        Listen(2 * SoundController::FADE_DURATION + 0.5f);
    }

    // Bound after the base class is constructed, so the game is already there to ask.
    ISoundController& sounds = Game::GetMain().GetSoundController();
    std::vector<float> recording;
};

using Sound = Loopback<Testing::GameTest>;

TEST_F(Sound, EveryClipTheGameCanAskForExists)
{
    std::vector<std::string> names = Clips::AllPaths();
    const AssetBox& views = GetMain().GetWorldObjects().EntityBox();
    for (const std::string& id : views.AssetIds()) {
        const Engine::Json view = views.GetJson(id);
        // These names stand in the entities' data, where no compiler checks them.
        if (const std::string hurt = view["properties"]["hurtSound"].AsString(); !hurt.empty())
            names.push_back("Sounds/" + hurt);
    }
    // Fails if no hurt sound was gathered, in which case the loop would check the fixed list
    // alone.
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
            // Quiet beforehand proves that the peak measured next belongs to the deed.
            EXPECT_LT(Peak(Listen(0.2f)), Silent);
            deed();
            peaks[halves] = Peak(Listen(0.25f));
            // Both are stopped whichever deed ran, so that a sound that keeps playing can't reach
            // the next check for silence.
            sounds.StopDigPlaying();
            sounds.ActivateLaserSound({}, false);
        }
        EXPECT_LT(peaks[0], Silent);
        EXPECT_GT(peaks[1], Audible);
        // The clip's own loudness cancels out in the ratio: 0.2 at full volume over 0.1 at half
        // gives 2.
        EXPECT_NEAR(peaks[2] / peaks[1], 2, 0.1);
    }
}

TEST_F(Sound, MusicCrossFadesByBiomeAndRainJoinsItWithoutClipping)
{
    SetVolumes(1, 1);
    EXPECT_GT(Peak(Listen(1)), Audible);
    sounds.SetBiomeSound(BiomeId::Desert);
    // Stops just short of the fade's end, so the next tenth of a second straddles the quiet point
    // between the old music and the new.
    Listen(SoundController::FADE_DURATION - 0.05f);
    EXPECT_LT(Peak(Listen(0.1f)), Audible);
    Listen(SoundController::FADE_DURATION);
    EXPECT_GT(Peak(Listen(1)), Audible);

    // With the music paused, what is heard further down can only be the rain.
    sounds.PauseMusic(true);
    Listen(0.2f);
    EXPECT_LT(Peak(Listen(0.2f)), Silent);
    sounds.SetWeatherSound(WeatherType::Rain, &Engine::GameObject::Create("Cloud"));
    Engine::GameObject::Find("Cloud")->SetPosition(Spawn.ToVector2());
    EXPECT_GT(Peak(Listen(1)), Audible);

    sounds.PauseMusic(false);
    // Nothing is drawn between these calls, so the four effects start together on top of music and
    // rain, all at full volume.
    for (const SoundType type : {SoundType::DigPot, SoundType::EntityDeath, SoundType::DropCoins, SoundType::PickUp})
        sounds.PlaySound(type, {});
    EXPECT_LT(Peak(Listen(1)), 1);
}

TEST_F(Sound, LoopsJoinWithoutAClick)
{
    std::vector<std::string> loops = Clips::AllPaths();
    // Keeps the music and the names that end in Rain or Ray, the clips whose end has to meet their
    // start.
    std::erase_if(loops, [](const std::string& name) {
        return !name.starts_with("Music") && !name.ends_with("Rain") && !name.ends_with("Ray");
    });
    for (const std::string& name : loops) {
        Engine::AudioDecoder decoder(name);
        const std::size_t channels = decoder.Channels();
        std::vector<std::int16_t> samples(decoder.FrameCount() * channels);
        ASSERT_EQ(decoder.Read(samples), samples.size());

        // Counted in samples, not frames: 2000 frames of a stereo clip. A clip has to be longer
        // than this.
        constexpr std::size_t Nearby = 4000;
        int largestStep = 0;
        // The first stretch starts one frame in, so that the look back by a frame stays inside the
        // array.
        for (const std::size_t start : {channels, samples.size() - Nearby}) {
            for (std::size_t i = start; i < start + Nearby; ++i)
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - channels]));
        }
        // Compares the first channel's opening sample with its last one, the step a listener hears
        // when the clip starts over. It may be no larger than steps the clip takes near either
        // end.
        EXPECT_LE(std::abs(samples.front() - samples[samples.size() - channels]), largestStep) << name;
    }
}

namespace Feed = Engine::Input::Feed;

// Played through the touch screen on the stage. With BRAMBLECOT_HEARD naming a folder, each test leaves there a
// wave file of all that it heard.
class Playing : public Loopback<Testing::PlaygroundTest> {
protected:
    // The destructor also runs after a failed assertion, so the sound of a failing test is kept
    // too.
    ~Playing() override
    {
        if (const char* folder = std::getenv("BRAMBLECOT_HEARD"))
            WriteWave(std::string(folder) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                          ".wav",
                      recording);
    }

    static Vector2 OnScreen(int x, int y)
    {
        return Hero().GetCameraController()->Cam().WorldToScreenPoint(At(x, y).ToVector2());
    }

    // Each window's loudness, a tenth of a second apart.
    static std::vector<float> Loudness(std::span<const float> stereo)
    {
        constexpr std::size_t Window = Engine::AudioDevice::LoopbackRate / 10 * 2;
        std::vector<float> levels;
        for (std::size_t start = 0; start + Window <= stereo.size(); start += Window)
            levels.push_back(Rms(stereo.subspan(start, Window)));
        return levels;
    }
};

TEST_F(Playing, DiggingBuildingAndASwordHitAreHeardInTheirBandsAtTheEffectsVolume)
{
    LivingCreature& zombie = Dummy(EntityId::ZombieForest, -3, 0);
    zombie.GetLivingCreatureData() = LivingCreatureData(EntityId::ZombieForest, 100000, 100000);
    struct Deed {
        const char* name;
        std::function<void()> ready;
        Vector2i cell;   // touched
        float low, high; // where most of the sound is, in hertz
    };
    // Each deed is made ready afresh for each volume, since the round before has dug the dirt,
    // filled the cell or moved the zombie.
    const Deed deeds[] = {
        {"dig", [&] { Put(4, 0, ItemId::Dirt), Wield(ItemId::CopperPickaxe); }, {4, 0}, 0, 1500},
        {"build", [&] { Put(4, 0, ItemId::Air), Wield(ItemId::Dirt, 10); }, {4, 0}, 0, 300},
        {"hit", [&] { zombie.SetTrPosition(At(-3, 0).ToVector2()), Wield(ItemId::WoodenSword); }, {-6, 1}, 300, 6000},
    };
    for (const Deed& deed : deeds) {
        float peaks[3] = {};
        for (int halves = 0; halves <= 2; ++halves) {
            SetVolumes(halves / 2.0f, 0);
            deed.ready();
            EXPECT_LT(Peak(Listen(0.3f)), Silent) << deed.name;
            Feed::FingerDown(0, OnScreen(deed.cell.x, deed.cell.y));
            const std::vector<float> heard = Listen(0.5f);
            Feed::ReleaseAll();
            peaks[halves] = Peak(heard);
            // At volume 0 there is no energy, the share is 0 and the question is skipped.
            EXPECT_TRUE(halves == 0 || ShareIn(heard, deed.low, deed.high) > 0.5) << deed.name;
        }
        EXPECT_LT(peaks[0], Silent) << deed.name;
        EXPECT_GT(peaks[1], Audible) << deed.name;
        EXPECT_NEAR(peaks[2] / peaks[1], 2, 0.1) << deed.name;
    }
    EXPECT_LT(Peak(recording), 1);
}

TEST_F(Playing, MusicAndRainFollowTheMusicVolumeAndTheMusicCrossFadesByBiome)
{
    // The same bars, heard afresh in the world at each volume.
    float levels[3] = {};
    for (int halves = 0; halves <= 2; ++halves) {
        SetVolumes(1, halves / 2.0f);
        LeaveWorld();
        EnterWorld();
        Listen(2 * SoundController::FADE_DURATION);
        levels[halves] = Rms(Listen(2));
    }
    EXPECT_LT(levels[0], Silent);
    EXPECT_GT(levels[1], Audible);
    EXPECT_NEAR(levels[2] / levels[1], 2, 0.1);

    // The rain's hiss fills the band above the music's notes.
    const WorldData& world = GetWorld().GetWorldData();
    // The mean square times the band's share is the band's own mean square, so the root of the
    // share scales the loudness: 0.1 with a share of 0.25 gives 0.05.
    const auto hiss = [](std::span<const float> heard) { return Rms(heard) * std::sqrt(ShareIn(heard, 4000, 16000)); };
    float rain[3] = {};
    for (int halves = 0; halves <= 2; ++halves) {
        SetVolumes(1, halves / 2.0f);
        const float dry = hiss(Listen(2));
        GetMain().GetFrameEvents().SetTime(world.startWeatherEvent);
        Listen(2);
        const std::vector<float> wet = Listen(10); // past the join of its loop
        rain[halves] = hiss(wet);
        EXPECT_TRUE(halves == 0 || rain[halves] > dry * 5) << halves;
        EXPECT_TRUE(halves == 0 || StandOut(wet) < 1.5f) << halves;
        GetMain().GetFrameEvents().SetTime(world.stopWeatherEvent);
        Listen(1);
    }
    EXPECT_LT(rain[0], Silent / 10);
    EXPECT_NEAR(rain[2] / rain[1], 2, 0.1);

    // Two chunks to the right the ground is jungle.
    Hero().SetFly(true);
    Put({70, 10}, {79, 19}, ItemId::JungleGrassBlock);
    const float forest = Rms(Listen(1));
    Hero().Teleport(At(32, 3));
    const std::vector<float> fade = Loudness(Listen(2 * SoundController::FADE_DURATION + 1));
    ASSERT_EQ(Hero().GetBiomeId(), BiomeId::Jungle);
    const auto quietest = std::ranges::min_element(fade);
    EXPECT_LT(*quietest, forest / 10);
    // Index 3 is the stretch from 0.3 to 0.4 seconds, where a hard cut would already be silent.
    EXPECT_GT(fade[3], forest / 3) << "the forest's music fades out";
    // With forest at 0.1, a level of 0.05 may be followed by nothing below 0.02. Under a fifth of
    // the forest's loudness the check ends, because near silence even a smooth fade falls by large
    // ratios.
    for (auto level = fade.begin() + 1; level < quietest && level[-1] > forest / 5; ++level)
        EXPECT_GT(*level, level[-1] / 2.5f) << "no cut at " << level - fade.begin();
    EXPECT_GT(std::ranges::max(std::span(quietest, fade.end())), forest / 2) << "the jungle's music fades in";
    EXPECT_LT(Peak(recording), 1);
}

} // namespace
} // namespace Quorvale
