#pragma once

#include "engine/math/Color.h"

#include <filesystem>
#include <vector>

namespace Quorvale::Engine {

// Whole pixels, counted from the lower left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// Pixels in memory with straight alpha. Row 0 is the bottom one.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    static Image Filled(int width, int height, Color32 color);
    // Empty when the file cannot be read.
    static Image Load(const std::filesystem::path& file);
    bool SavePng(const std::filesystem::path& file) const;

    Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace Quorvale::Engine
