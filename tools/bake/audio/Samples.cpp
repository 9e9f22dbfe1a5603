/*
 * Works on interleaved float samples in memory, and hands encoding to an outside program. A caller
 * folds first if the sound loops, then levels, then saves, since saving relies on the headroom
 * that levelling leaves. RunTool is the shared way to start a program and keep its output in a
 * log.
 */
#include "bake/audio/Samples.h"

#include "engine/files/Files.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvale::Bake {

void Samples::FoldIntoLoop(double seconds)
{
    // Rounding to whole frames before multiplying keeps the length a multiple of the channels, so
    // the wrap below never swaps left and right. Two stereo seconds give 176400 values, and value
    // 176401 lands on 1, still the right channel. A tail longer than the loop wraps repeatedly; a
    // sound that is too short is padded with silence.
    const std::size_t length = static_cast<std::size_t>(std::lround(seconds * Rate)) * channels;
    for (std::size_t i = length; i < values.size(); ++i)
        values[i % length] += values[i];
    values.resize(length);
}

void Samples::Level(float decibels, double window)
{
    constexpr float HighestPeak = 0.6f; // room for several sounds at once
    const std::size_t span = static_cast<std::size_t>(window * Rate) * channels;
    double energy = 0;
    double loudest = 0;
    float peak = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A running sum: each new square enters and the one a window earlier leaves, so the cost
        // doesn't grow with the window.
        energy += values[i] * values[i] - (i >= span ? values[i - span] * values[i - span] : 0);
        loudest = std::max(loudest, energy);
        peak = std::max(peak, std::abs(values[i]));
    }
    // std::max passes over a NaN, but the running energy keeps it, hence the second test. Both
    // come before the divisions below.
    if (!(peak > 1e-6f) || !std::isfinite(energy))
        throw std::runtime_error("it is silent");
    // Divides by the full window even when the sound is shorter, as if silence filled the rest.
    const auto rms = static_cast<float>(std::sqrt(loudest / span));
    // At -20 dB the target is 0.1. An RMS of 0.05 asks for a gain of 2, but a peak of 0.4 allows
    // 0.6 / 0.4 = 1.5, so 1.5 wins.
    const float gain = std::min(std::pow(10.0f, decibels / 20) / rms, HighestPeak / peak);
    for (float& value : values)
        value *= gain;
}

void Samples::SaveOgg(const Path& file, const Path& workFolder) const
{
    std::vector<std::uint8_t> pcm;
    for (const float value : values) {
        // 16-bit, low byte first: 0.01 becomes 328, written as 0x48 0x01. Nothing clips here, so a
        // value beyond full scale would wrap round.
        const long sample = std::lround(value * 32767);
        pcm.push_back(static_cast<std::uint8_t>(sample));
        pcm.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    const Path raw = workFolder / (file.stem().string() + ".pcm");
    Engine::Files::Write(raw, pcm);
    std::filesystem::create_directories(file.parent_path());
    // A fixed stream number makes the same bytes every time.
    RunTool({"oggenc", "--quiet", "--raw", fmt::format("--raw-chan={}", channels), fmt::format("--raw-rate={}", Rate),
             "--quality=5", "--serial=1", "--output=" + file.string(), raw},
            raw.string() + ".log");
    std::filesystem::remove(raw);
}

std::string RunTool(std::vector<std::string> arguments, const Path& logFile)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::filesystem::create_directories(logFile.parent_path());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above, so that errors land in the same log as normal output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // `status` first holds the spawn's error number, then the child's wait status; a non-zero
    // value of either is a failure, including death by a signal.
    int status = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status == 0)
        waitpid(child, &status, 0);

    std::string output = Engine::Files::ReadText(logFile).value_or("");
    if (status != 0)
        throw std::runtime_error(fmt::format("{} failed: {}", arguments[0], output));
    return output;
}

} // namespace Quorvale::Bake
