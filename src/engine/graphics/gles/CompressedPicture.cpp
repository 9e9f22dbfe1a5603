#include "engine/graphics/gles/CompressedPicture.h"

#include "engine/files/Gzip.h"

#include <array>
#include <numeric>

namespace Quorvale::Engine {
namespace {

constexpr size_t BlockBytes = 16;
constexpr std::array<std::uint8_t, 4> Magic{0x13, 0xAB, 0xA1, 0x5C};

struct BlockSize {
    int width;
    int height;
    std::uint32_t format; // GL_COMPRESSED_RGBA_ASTC_*_KHR
};

constexpr BlockSize Blocks[] = {{4, 4, 0x93B0},  {5, 4, 0x93B1},   {5, 5, 0x93B2},   {6, 5, 0x93B3},  {6, 6, 0x93B4},
                                {8, 5, 0x93B5},  {8, 6, 0x93B6},   {8, 8, 0x93B7},   {10, 5, 0x93B8}, {10, 6, 0x93B9},
                                {10, 8, 0x93BA}, {10, 10, 0x93BB}, {12, 10, 0x93BC}, {12, 12, 0x93BD}};

int Read24(std::span<const std::uint8_t> bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16;
}

bool IsDeflated(std::span<const std::uint8_t> file)
{
    return file.size() >= 18 && file[0] == 0x1F && file[1] == 0x8B;
}

// The bake deflates the file; a server may have inflated it on the way already.
std::optional<std::vector<std::uint8_t>> Inflated(std::vector<std::uint8_t> file)
{
    if (!IsDeflated(file))
        return file;
    const size_t size = *CompressedPicture::InflatedSize(file);
    std::vector<std::uint8_t> inflated(size);
    if (Gzip::Decompress(file, inflated) != size)
        return std::nullopt;
    return inflated;
}

} // namespace

std::optional<CompressedPicture> CompressedPicture::Parse(std::vector<std::uint8_t> file)
{
    CompressedPicture picture;
    std::optional<std::vector<std::uint8_t>> inflated = Inflated(std::move(file));
    if (!inflated)
        return std::nullopt;
    picture.file = std::move(*inflated);
    const std::span<const std::uint8_t> all = picture.file;
    for (size_t at = 0; at < all.size();) {
        if (all.size() - at < HeaderBytes || !std::equal(Magic.begin(), Magic.end(), all.begin() + at))
            return std::nullopt;
        const std::span<const std::uint8_t> header = all.subspan(at, HeaderBytes);
        const BlockSize* block = nullptr;
        for (const BlockSize& size : Blocks)
            if (size.width == header[4] && size.height == header[5] && header[6] == 1)
                block = &size;
        const int width = Read24(header.subspan(7));
        const int height = Read24(header.subspan(10));
        if (!block || width <= 0 || height <= 0 || Read24(header.subspan(13)) != 1 ||
            (picture.format != 0 && picture.format != block->format))
            return std::nullopt;
        const size_t bytes = static_cast<size_t>((width + block->width - 1) / block->width) *
                             ((height + block->height - 1) / block->height) * BlockBytes;
        at += HeaderBytes;
        if (all.size() - at < bytes)
            return std::nullopt;
        picture.format = block->format;
        picture.levels.push_back({width, height, all.subspan(at, bytes)});
        at += bytes;
    }
    if (picture.levels.empty())
        return std::nullopt;
    return picture;
}

std::optional<size_t> CompressedPicture::InflatedSize(std::span<const std::uint8_t> file)
{
    if (!IsDeflated(file))
        return file.size() >= HeaderBytes ? std::optional(file.size()) : std::nullopt;
    const size_t end = file.size() - 4;
    return file[end] | file[end + 1] << 8 | file[end + 2] << 16 | size_t{file[end + 3]} << 24;
}

size_t CompressedPicture::Bytes() const
{
    return std::accumulate(levels.begin(), levels.end(), size_t{0},
                           [](size_t sum, const Level& level) { return sum + level.bytes.size(); });
}

} // namespace Quorvale::Engine
