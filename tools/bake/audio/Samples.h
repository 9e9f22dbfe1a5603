#pragma once

#include "bake/Context.h"

#include <string>
#include <vector>

namespace Quorvale::Bake {

// Interleaved sound at the game's one sample rate, with full scale at 1.
struct Samples {
    static constexpr int Rate = 44100;

    int channels = 1;
    std::vector<float> values;

    // Cuts the sound at that time and mixes what rang on into its start, so that it loops without a seam.
    void FoldIntoLoop(double seconds);
    // Brings the loudest stretch of `window` seconds to that RMS level, as far as the peak stays clear of full scale.
    void Level(float decibels, double window);

    void SaveOgg(const Path& file, const Path& workFolder) const;
};

// Runs a program, without a shell, and answers what it printed. Throws when it fails.
std::string RunTool(std::vector<std::string> arguments, const Path& logFile);

} // namespace Quorvale::Bake
