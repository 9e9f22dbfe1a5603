#pragma once

#include "engine/math/Color.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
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

// A picture's file decoded a slice at a time, so that a large one need not hold up a frame. The file is read a piece at
// a time as its pixels are inflated, and stays open until they are; a picture of another kind than the bake writes is
// read and decoded whole at the start.
class ImageDecoding {
public:
    // Given rows as they are decoded, the picture is never held whole: see StepRows.
    enum class Keeping { Picture, Rows };
    // Rows of the picture and the row of the picture that the lowest of them is, counted from the bottom.
    using RowsTaker = std::function<void(const Image& rows, int bottom)>;

    explicit ImageDecoding(const std::filesystem::path& file, Keeping keeping = Keeping::Picture);
    ~ImageDecoding();
    ImageDecoding(const ImageDecoding&) = delete;
    ImageDecoding& operator=(const ImageDecoding&) = delete;

    // Of the picture, from the file's head; 0 where the file cannot be read.
    int Width() const;
    int Height() const;

    // Decodes about as many more pixels as given; answers whether the picture is done.
    bool Step(size_t pixels);
    // The picture, what is left decoded first: empty where the file cannot be read.
    Image Take();
    // Kept as rows: decodes about as many more pixels as given, handing each run of them to the taker as it is
    // decoded, from the top down, and keeping none; answers whether the picture is done. A picture of another kind
    // comes whole. Rows already handed stay handed where the file then fails.
    bool StepRows(size_t pixels, const RowsTaker& take);
    // Done, but the file could not be read or is damaged.
    bool Failed() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Quorvale::Engine
