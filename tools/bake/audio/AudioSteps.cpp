/*
 * Turns sound recipes and ABC scores into Ogg files under the bake's data folder. A recipe goes
 * through Synthesize, which hands back finished, levelled samples. A score goes through two
 * outside programs to raw floats, then is folded into a loop, levelled and encoded here. Both
 * kinds are baked in parallel, so names must differ within a kind: scratch and output files are
 * called after them.
 */
#include "bake/audio/AudioSteps.h"

#include "bake/audio/Synthesizer.h"
#include "engine/files/Files.h"

#include <algorithm>
#include <cstring>
#include <fmt/core.h>
#include <regex>
#include <stdexcept>

namespace Quorvale::Bake {
namespace {

namespace Files = Engine::Files;

constexpr char SoundFont[] = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr char SoundFontLicence[] = "/usr/share/doc/musescore-general-soundfont-small/copyright";
constexpr float MusicLevel = -27; // dB, under the effects
constexpr double MusicWindow = 5; // seconds

// Rethrows as std::runtime_error with the source in front, so a message from deep in a parallel
// bake still tells which recipe or score failed. The original exception type is lost.
template <class Bake>
void Naming(const std::string& source, Bake bake)
{
    try {
        bake();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", source, error.what()));
    }
}

// The length of the first voice, by its bar lines, its meter and its tempo.
double SecondsOf(const std::string& score)
{
    std::smatch meter;
    std::smatch tempo;
    if (!std::regex_search(score, meter, std::regex(R"(\nM:(\d+)/(\d+))")) ||
        !std::regex_search(score, tempo, std::regex(R"(\nQ:(\d+)/(\d+)=(\d+))")))
        throw std::runtime_error("a score needs a meter such as M:3/4 and a tempo such as Q:1/4=90");
    // Every '|' before the second voice counts as one bar, so a double bar line would lengthen the
    // loop. With M:3/4 and Q:1/4=90 a bar has 0.75 / 0.25 = 3 beats, and 8 bars last 8 * 3 * 60 /
    // 90 = 16 seconds.
    const auto bars = static_cast<double>(std::ranges::count(score.substr(0, score.find("\nV:2")), '|'));
    const double beatsPerBar = std::stod(meter[1]) / std::stod(meter[2]) / (std::stod(tempo[1]) / std::stod(tempo[2]));
    return bars * beatsPerBar * 60 / std::stod(tempo[3]);
}

Samples Perform(const Path& score, const Path& workFolder)
{
    const std::string stem = workFolder / score.stem();
    const std::string remarks = RunTool({"abc2midi", score, "-o", stem + ".mid"}, stem + ".log");
    // RunTool throws only on a failing exit status, so the printed remarks are searched too: a
    // mere warning also stops the bake.
    if (remarks.find("Error") != std::string::npos || remarks.find("Warning") != std::string::npos)
        throw std::runtime_error(remarks);
    // The rate, the float format and the two channels set below must agree, as the raw file has no
    // header to tell them.
    RunTool({"fluidsynth", "-niq", "-o", "synth.dynamic-sample-loading=1", "-o", "synth.reverb.room-size=0.7", "-r",
             std::to_string(Samples::Rate), "-T", "raw", "-O", "float", "-F", stem + ".raw", SoundFont, stem + ".mid"},
            stem + ".log");

    const Engine::Bytes raw = Files::Read(stem + ".raw").value();
    std::filesystem::remove(stem + ".raw");
    Samples music{.channels = 2, .values = std::vector<float>(raw.size() / sizeof(float))};
    std::memcpy(music.values.data(), raw.data(), music.values.size() * sizeof(float));
    return music;
}

} // namespace

void BakeSounds(const Context& context)
{
    // Clearing the folder drops sounds whose recipes are gone; all the others are rendered again.
    std::filesystem::remove_all(context.data / "Sounds");
    for (const Path& file : Files::List(context.content / "sounds")) {
        const auto recipes = Engine::Json::Parse(Files::ReadText(file).value(), file).Members();
        InParallel(recipes.size(), [&](std::size_t i) {
            const std::string& name = recipes[i].first;
            Naming(fmt::format("{}: {}", file.string(), name), [&] {
                Synthesize(recipes[i].second)
                    .SaveOgg(context.data / "Sounds" / (name + ".ogg"), context.work / "sounds");
            });
        });
    }
}

void BakeMusic(const Context& context)
{
    const std::vector<Path> scores = Files::List(context.content / "music");
    InParallel(scores.size(), [&](std::size_t i) {
        const std::string name = scores[i].stem();
        // The audio tool's own folder is an input too, so a change to the synthesis or levelling
        // code also rebakes the music.
        const Path inputs[] = {scores[i], "tools/bake/audio"};
        context.IfChanged("music-" + name, inputs, [&] {
            Naming(scores[i], [&] {
                Samples music = Perform(scores[i], context.work / "music");
                // Folding comes before levelling because the tail mixed into the start can raise
                // both loudness and peak.
                music.FoldIntoLoop(SecondsOf(Files::ReadText(scores[i]).value()));
                music.Level(MusicLevel, MusicWindow);
                music.SaveOgg(context.data / "Music" / (name + ".ogg"), context.work / "music");
            });
        });
    });
    if (const auto licence = Files::Read(SoundFontLicence))
        Files::Write(context.data / "Music/Instruments.license.txt", *licence);
}

} // namespace Quorvale::Bake
