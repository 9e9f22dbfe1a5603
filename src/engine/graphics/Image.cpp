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
#include <utility>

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

constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int BytesPerPixel = 4;
constexpr std::uint32_t LargestSide = 16384;
// The signature and the header's chunk, which come first.
constexpr std::streamsize HeadBytes = 33;
// Of the compressed pixels, read from the file at a time.
constexpr std::uint32_t PieceBytes = 64 << 10;
// As the format allows.
constexpr std::uint32_t LongestChunk = 0x7FFFFFFF - 4;

// Whether the file is a PNG of 8-bit RGBA, not interlaced, as the bake writes every picture: its size, or nothing.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PlainRgbaSize(std::span<const std::uint8_t> file)
{
    if (file.size() < 33 || !std::equal(std::begin(Signature), std::end(Signature), file.begin()) ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint8_t* header = file.data() + 16;
    const std::uint32_t width = BigEndian(header), height = BigEndian(header + 4);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide || header[8] != 8 || header[9] != 6 ||
        header[12] != 0)
        return std::nullopt;
    return std::pair{width, height};
}

// The rest of the file after its head, read whole.
std::vector<std::uint8_t> WholeFile(std::ifstream& stream, std::vector<std::uint8_t> head)
{
    if (stream)
        head.insert(head.end(), std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return head;
}

// Any other picture that the decoder of many kinds reads, whole.
Image LoadOtherPicture(std::span<const std::uint8_t> bytes)
{
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr, 4),
        stbi_image_free);
    if (!data)
        return {};
    Image image = Image::Filled(width, height, {});
    const size_t rowBytes = width * sizeof(Color32);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&image.At(0, height - 1 - y)), data.get() + y * rowBytes, rowBytes);
    return image;
}

} // namespace

// A plain RGBA picture is inflated a row at a time straight into the image: a large atlas needs no second copy of its
// pixels while it is decoded. The rows are added as they come, from the top, so that no pixel is filled in twice and
// a slice's memory is first touched in that slice; their order is turned over in slices at the end.
struct ImageDecoding::State {
    std::ifstream file;
    std::vector<std::uint8_t> piece; // of the pixels' chunk being inflated
    std::uint32_t dataLeft = 0;      // of that chunk, still in the file
    Image image;
    bool isDone = false;
    bool hasFailed = false;
    bool isInflated = false;
    std::uint32_t rowsTurned = 0; // pairs of rows swapped top for bottom
    int width = 0;
    std::uint32_t height = 0;
    size_t rowBytes = 0;
    std::vector<std::uint8_t> row, above;
    z_stream stream{};
    bool hasStream = false;
    std::uint32_t rowsDone = 0;
    size_t filled = 0;
    int status = Z_OK;
    bool isCut = false; // a chunk runs past the file's end

    ~State()
    {
        if (hasStream)
            inflateEnd(&stream);
    }

    void LetGoOfFile()
    {
        file.close();
        piece = {};
    }

    void Fail()
    {
        image = {};
        isDone = true;
        hasFailed = true;
    }

    // Inflates rows until the budget of pixels is spent, the stream ends or the file does.
    void Inflate(size_t pixels)
    {
        const size_t rowsWanted = std::max<size_t>(1, pixels / image.width);
        const std::uint32_t stopAt = static_cast<std::uint32_t>(std::min<size_t>(rowsDone + rowsWanted, height));
        while (stream.avail_in > 0 || NextData()) {
            while (stream.avail_in > 0 && status != Z_STREAM_END) {
                if (rowsDone == height) {
                    // What is left is the stream's end, or more pixels than the picture holds.
                    std::uint8_t extra = 0;
                    stream.next_out = &extra;
                    stream.avail_out = 1;
                    status = inflate(&stream, Z_NO_FLUSH);
                    if ((status != Z_OK && status != Z_STREAM_END) || stream.avail_out == 0)
                        return Fail();
                    continue;
                }
                if (rowsDone == stopAt)
                    return;
                stream.next_out = row.data() + filled;
                stream.avail_out = static_cast<uInt>(rowBytes - filled);
                status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END)
                    return Fail();
                filled = rowBytes - stream.avail_out;
                if (filled < rowBytes)
                    continue;
                if (!Unfilter(row, above, BytesPerPixel))
                    return Fail();
                const size_t end = image.pixels.size();
                image.pixels.resize(end + image.width);
                std::memcpy(static_cast<void*>(image.pixels.data() + end), row.data() + 1, rowBytes - 1);
                std::swap(row, above);
                filled = 0;
                ++rowsDone;
            }
            if (status == Z_STREAM_END)
                break;
        }
        // The stream or the file has ended.
        if (isCut || rowsDone != height)
            return Fail();
        isInflated = true;
    }

    // Puts the bottom row first, some rows at a time.
    void TurnOver(size_t pixels)
    {
        const std::uint32_t pairs = height / 2;
        const std::uint32_t stopAt =
            static_cast<std::uint32_t>(std::min<size_t>(rowsTurned + std::max<size_t>(1, pixels / image.width), pairs));
        for (; rowsTurned < stopAt; ++rowsTurned) {
            Color32* top = &image.At(0, static_cast<int>(rowsTurned));
            std::swap_ranges(top, top + image.width, &image.At(0, static_cast<int>(height - 1 - rowsTurned)));
        }
        isDone = rowsTurned == pairs;
    }

    // Points the stream at the next piece of the pixels' chunks; false at the file's end or where it is cut short.
    bool NextData()
    {
        while (status != Z_STREAM_END) {
            if (dataLeft > 0) {
                const std::uint32_t size = std::min(dataLeft, PieceBytes);
                piece.resize(size);
                if (!file.read(reinterpret_cast<char*>(piece.data()), size)) {
                    isCut = true;
                    return false;
                }
                dataLeft -= size;
                if (dataLeft == 0)
                    file.ignore(4); // the chunk's check sum
                stream.next_in = piece.data();
                stream.avail_in = size;
                return true;
            }
            std::uint8_t head[8];
            if (!file.read(reinterpret_cast<char*>(head), sizeof head))
                return false;
            const std::uint32_t length = BigEndian(head);
            if (length > LongestChunk) {
                isCut = true;
                return false;
            }
            if (std::memcmp(head + 4, "IDAT", 4) == 0 && length > 0)
                dataLeft = length;
            else
                file.ignore(static_cast<std::streamsize>(length) + 4);
        }
        return false;
    }
};

ImageDecoding::ImageDecoding(const std::filesystem::path& file, Keeping keeping) : _state(std::make_unique<State>())
{
    std::ifstream& stream = _state->file;
    stream.open(file, std::ios::binary);
    std::vector<std::uint8_t> head(HeadBytes);
    if (!stream.read(reinterpret_cast<char*>(head.data()), HeadBytes))
        head.resize(static_cast<size_t>(stream.gcount()));
    const auto size = PlainRgbaSize(head);
    if (!size) {
        _state->image = LoadOtherPicture(WholeFile(stream, std::move(head)));
        _state->isDone = true;
        _state->hasFailed = _state->image.pixels.empty();
        _state->width = _state->image.width;
        _state->height = static_cast<std::uint32_t>(_state->image.height);
        stream.close();
        return;
    }
    // The chunks from the header's own on.
    stream.seekg(sizeof Signature);
    const auto [width, height] = *size;
    _state->image.width = static_cast<int>(width);
    _state->image.height = static_cast<int>(height);
    if (keeping == Keeping::Picture)
        _state->image.pixels.reserve(size_t{width} * height);
    _state->width = static_cast<int>(width);
    _state->height = height;
    _state->rowBytes = 1 + size_t{width} * BytesPerPixel;
    _state->row.resize(_state->rowBytes);
    _state->above.assign(_state->rowBytes, 0);
    _state->hasStream = inflateInit(&_state->stream) == Z_OK;
    if (!_state->hasStream)
        _state->Fail();
}

ImageDecoding::~ImageDecoding() = default;

int ImageDecoding::Width() const
{
    return _state->width;
}

int ImageDecoding::Height() const
{
    return static_cast<int>(_state->height);
}

bool ImageDecoding::Step(size_t pixels)
{
    if (!_state->isDone && !_state->isInflated)
        _state->Inflate(pixels);
    else if (!_state->isDone)
        _state->TurnOver(pixels);
    if (_state->isDone || _state->isInflated)
        _state->LetGoOfFile();
    return _state->isDone;
}

Image ImageDecoding::Take()
{
    while (!Step(SIZE_MAX)) {
    }
    return std::exchange(_state->image, {});
}

// Rows are handed in runs of a quarter of a megabyte at most, however many are asked for at once.
bool ImageDecoding::StepRows(size_t pixels, const RowsTaker& take)
{
    constexpr size_t RunPixels = size_t{1} << 16;
    State& state = *_state;
    if (state.isDone) {
        // A picture of another kind, decoded whole at the start.
        if (!state.image.pixels.empty())
            take(std::exchange(state.image, {}), 0);
        return true;
    }
    const size_t runRows = std::clamp<size_t>(RunPixels / state.width, 1, state.height);
    state.image.pixels.reserve(runRows * state.width);
    for (size_t left = pixels; left > 0 && !state.isDone && !state.isInflated;) {
        const std::uint32_t before = state.rowsDone;
        state.image.pixels.clear();
        state.Inflate(std::min(left, runRows * state.width));
        const std::uint32_t rows = state.rowsDone - before;
        if (state.isDone || rows == 0)
            break;
        Image run{state.image.width, static_cast<int>(rows), std::move(state.image.pixels)};
        for (std::uint32_t row = 0; row < rows / 2; ++row)
            std::swap_ranges(&run.At(0, static_cast<int>(row)), &run.At(0, static_cast<int>(row)) + run.width,
                             &run.At(0, static_cast<int>(rows - 1 - row)));
        take(run, static_cast<int>(state.height - state.rowsDone));
        state.image.pixels = std::move(run.pixels);
        left -= std::min(left, size_t{rows} * run.width);
    }
    if (state.isInflated)
        state.isDone = true;
    if (state.isDone) {
        state.LetGoOfFile();
        state.image.pixels = {};
    }
    return state.isDone;
}

bool ImageDecoding::Failed() const
{
    return _state->hasFailed;
}

Image Image::Load(const std::filesystem::path& file)
{
    return ImageDecoding(file).Take();
}

bool Image::SavePng(const std::filesystem::path& file) const
{
    const int rowBytes = width * static_cast<int>(sizeof(Color32));
    return !pixels.empty() && stbi_write_png(file.c_str(), width, height, 4, &At(0, height - 1), -rowBytes) != 0;
}

} // namespace Quorvale::Engine
