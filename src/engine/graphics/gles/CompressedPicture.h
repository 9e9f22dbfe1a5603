#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Quorvale::Engine {

// A picture that the bake compressed for the device: its levels, the largest first and each half the one before,
// rounding down, in the encoder's own file form (a header of 16 bytes that gives the block and the size, then the
// blocks), one after another. The rows go upwards, as the device's do. The bake deflates the file in one gzip stream;
// a server may have inflated it on the way already.
namespace CompressedPicture {

constexpr size_t HeaderBytes = 16; // of each level

// The bytes of the levels with their headers, from the end of the deflated stream, without inflating it; nothing for a
// file that cannot be read or is too short.
std::optional<size_t> InflatedSize(const std::filesystem::path& file);

} // namespace CompressedPicture

// Whole rows of blocks of one level, as the file gives them, from the bottom up.
struct CompressedRows {
    int level = 0;
    int width = 0; // of the level, in pixels
    int height = 0;
    int y = 0;    // the pixel row of the lowest
    int rows = 0; // the rows of pixels that the blocks cover, the level's top cut to its height
    std::span<const std::uint8_t> blocks;
};

// A compressed picture's file read and inflated a piece at a time, its blocks handed on in runs of rows as they come,
// so that neither the file nor its levels are ever held whole, and a large one need not hold up a frame.
class CompressedPictureReading {
public:
    using RowsTaker = std::function<void(const CompressedRows& rows)>;

    // Of its levels, no more than given are read.
    explicit CompressedPictureReading(const std::filesystem::path& file, int mostLevels = INT_MAX);
    ~CompressedPictureReading();
    CompressedPictureReading(CompressedPictureReading&&) noexcept;
    CompressedPictureReading& operator=(CompressedPictureReading&&) noexcept;

    // Inflates about as many more bytes as given, handing each run of whole rows of blocks to the taker as they come;
    // answers whether the picture is done, read or found damaged. Rows already handed stay handed where the file then
    // fails: the file is not one such picture, has levels of different blocks or sizes, is cut short or says otherwise
    // than it holds.
    bool Step(size_t bytes, const RowsTaker& take);
    bool Failed() const;
    // Known from the first rows on: the device's name for the block size, and the levels that are read.
    std::uint32_t Format() const;
    int Levels() const;
    // What its buffers take now: a piece of the file and one of its blocks, besides the inflater's window.
    size_t HeldBytes() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Quorvale::Engine
