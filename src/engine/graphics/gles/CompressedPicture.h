#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Quorvale::Engine {

// A picture that the bake compressed for the device: its levels, the largest first, each in the encoder's own file
// form (a header of 16 bytes that gives the block and the size, then the blocks), one after another. The rows go
// upwards, as the device's do.
struct CompressedPicture {
    struct Level {
        int width = 0;
        int height = 0;
        std::span<const std::uint8_t> bytes;
    };

    std::vector<std::uint8_t> file;
    std::uint32_t format = 0; // the device's name for the block size
    std::vector<Level> levels;

    static constexpr size_t HeaderBytes = 16; // of each level

    // Nothing for a file that is not such a picture, has levels of different blocks, or is cut short.
    static std::optional<CompressedPicture> Parse(std::vector<std::uint8_t> file);
    // The bytes of the levels with their headers, from the end of the deflated stream, without inflating it.
    static std::optional<size_t> InflatedSize(std::span<const std::uint8_t> file);
    size_t Bytes() const;
};

// A compressed picture's file inflated a slice at a time, so that a large one need not hold up a frame.
class CompressedPictureReading {
public:
    explicit CompressedPictureReading(std::vector<std::uint8_t> file);
    ~CompressedPictureReading();
    CompressedPictureReading(CompressedPictureReading&&) noexcept;
    CompressedPictureReading& operator=(CompressedPictureReading&&) noexcept;

    // Inflates about as many more bytes as given; answers whether the file is done, read or found damaged.
    bool Step(size_t bytes);
    // The picture, what is left inflated first; nothing as Parse gives nothing.
    std::optional<CompressedPicture> Take();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Quorvale::Engine
