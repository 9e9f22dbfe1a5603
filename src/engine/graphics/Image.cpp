#include "engine/graphics/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>

namespace Quorvale::Engine {

static_assert(sizeof(Color32) == 4);

Image Image::Filled(int width, int height, Color32 color)
{
    return {width, height, std::vector<Color32>(static_cast<size_t>(width) * height, color)};
}

namespace {

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint8_t Paeth(int left, int up, int upLeft)
{
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
    return static_cast<std::uint8_t>(toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter, given the row above it as already undone.
bool Unfilter(std::span<std::uint8_t> row, std::span<const std::uint8_t> above, int bytesPerPixel)
{
    const std::uint8_t filter = row[0];
    const std::span<std::uint8_t> bytes = row.subspan(1);
    const std::span<const std::uint8_t> up = above.subspan(1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int left = i >= size_t(bytesPerPixel) ? bytes[i - bytesPerPixel] : 0;
        const int upLeft = i >= size_t(bytesPerPixel) ? up[i - bytesPerPixel] : 0;
        switch (filter) {
        case 0: break;
        case 1: bytes[i] = static_cast<std::uint8_t>(bytes[i] + left); break;
        case 2: bytes[i] = static_cast<std::uint8_t>(bytes[i] + up[i]); break;
        case 3: bytes[i] = static_cast<std::uint8_t>(bytes[i] + (left + up[i]) / 2); break;
        case 4: bytes[i] = static_cast<std::uint8_t>(bytes[i] + Paeth(left, up[i], upLeft)); break;
        default: return false;
        }
    }
    return true;
}

// A PNG of 8-bit RGBA, not interlaced, as the bake writes every picture, inflated a row at a time straight into the
// image: a large atlas needs no second copy of its pixels while it is decoded. Nothing for another kind of PNG, and
// an empty image for a damaged one.
std::optional<Image> LoadPlainRgbaPng(std::span<const std::uint8_t> file)
{
    constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr int BytesPerPixel = 4;
    constexpr std::uint32_t LargestSide = 16384;
    if (file.size() < 33 || !std::equal(std::begin(Signature), std::end(Signature), file.begin()) ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint8_t* header = file.data() + 16;
    const std::uint32_t width = BigEndian(header), height = BigEndian(header + 4);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide || header[8] != 8 || header[9] != 6 ||
        header[12] != 0)
        return std::nullopt;

    Image image = Image::Filled(static_cast<int>(width), static_cast<int>(height), {});
    const size_t rowBytes = 1 + size_t{width} * BytesPerPixel;
    std::vector<std::uint8_t> row(rowBytes), above(rowBytes, 0);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Image{};
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, inflateEnd);
    std::uint32_t rowsDone = 0;
    size_t filled = 0;
    int status = Z_OK;
    for (size_t at = 8; at + 12 <= file.size() && status != Z_STREAM_END;) {
        const std::uint32_t length = BigEndian(file.data() + at);
        if (length > file.size() - at - 12)
            return Image{};
        const std::uint8_t* data = file.data() + at + 8;
        const bool isData = std::memcmp(file.data() + at + 4, "IDAT", 4) == 0;
        at += 12 + size_t{length};
        if (!isData)
            continue;
        stream.next_in = const_cast<std::uint8_t*>(data);
        stream.avail_in = length;
        while (stream.avail_in > 0 && status != Z_STREAM_END) {
            if (rowsDone == height) {
                // What is left is the stream's end, or more pixels than the picture holds.
                std::uint8_t extra = 0;
                stream.next_out = &extra;
                stream.avail_out = 1;
                status = inflate(&stream, Z_NO_FLUSH);
                if ((status != Z_OK && status != Z_STREAM_END) || stream.avail_out == 0)
                    return Image{};
                continue;
            }
            stream.next_out = row.data() + filled;
            stream.avail_out = static_cast<uInt>(rowBytes - filled);
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                return Image{};
            filled = rowBytes - stream.avail_out;
            if (filled < rowBytes)
                continue;
            if (!Unfilter(row, above, BytesPerPixel))
                return Image{};
            std::memcpy(static_cast<void*>(&image.At(0, static_cast<int>(height - 1 - rowsDone))), row.data() + 1,
                        rowBytes - 1);
            std::swap(row, above);
            filled = 0;
            ++rowsDone;
        }
    }
    return rowsDone == height ? std::move(image) : Image{};
}

} // namespace

Image Image::Load(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    if (std::optional<Image> plain = LoadPlainRgbaPng(bytes))
        return std::move(*plain);

    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr, 4),
        stbi_image_free);
    if (!data)
        return {};

    Image image = Filled(width, height, {});
    const size_t rowBytes = width * sizeof(Color32);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&image.At(0, height - 1 - y)), data.get() + y * rowBytes, rowBytes);
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const
{
    const int rowBytes = width * static_cast<int>(sizeof(Color32));
    return !pixels.empty() && stbi_write_png(file.c_str(), width, height, 4, &At(0, height - 1), -rowBytes) != 0;
}

} // namespace Quorvale::Engine
