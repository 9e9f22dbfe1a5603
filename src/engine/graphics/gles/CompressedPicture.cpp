/*
 * Turns a picture's file, gzip or already inflated, into levels whose blocks GlesPictures passes
 * to the device as they stand. The constructor tells the two kinds apart, Step inflates through
 * the one zlib stream in State, and Take walks the result, checking each level's header. Damage
 * met while inflating is only noted, and comes out as an empty optional from Take.
 */
#include "engine/graphics/gles/CompressedPicture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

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
    // Lowest byte first, so 0x00, 0x04, 0x00 gives 1024. Three bytes cannot reach the sign bit, so
    // Take's tests for sizes below one catch zero alone.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16;
}

bool IsDeflated(std::span<const std::uint8_t> file)
{
    // A gzip file has at least ten bytes of header and eight of trailer, so InflatedSize can step
    // back four from the end.
    return file.size() >= 18 && file[0] == 0x1F && file[1] == 0x8B;
}

} // namespace

// The bake deflates the file, in one gzip stream; a server may have inflated it on the way already.
struct CompressedPictureReading::State {
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> inflated;
    size_t size = 0; // inflated, as the stream's trailer says
    // zlib's own state points back at this struct, so it must keep its address; moving a reading
    // moves only the pointer to State.
    z_stream stream{};
    bool hasStream = false;
    bool isDone = false;
    bool isDamaged = false;

    ~State()
    {
        if (hasStream)
            inflateEnd(&stream);
    }

    // The bytes are added to the picture as they are inflated, so that none is filled in twice.
    void Inflate(size_t bytes)
    {
        inflated.resize(std::min(size, stream.total_out + bytes));
        stream.next_out = inflated.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(inflated.size() - stream.total_out);
        const int status = inflate(&stream, Z_NO_FLUSH);
        inflated.resize(stream.total_out);
        if (status == Z_STREAM_END && stream.avail_in == 0) {
            isDone = true;
            isDamaged = stream.total_out != size;
        } else if (status == Z_STREAM_END) {
            // A member after the first goes on where it left off.
            const uLong out = stream.total_out;
            // The reset sets total_out to zero, but Inflate places its output by that count, so it
            // is carried across.
            isDamaged = inflateReset(&stream) != Z_OK;
            stream.total_out = out;
            isDone = isDamaged;
        } else if (status != Z_OK || (stream.avail_out > 0 && stream.avail_in == 0)) {
            // Damaged, cut short, or more than its trailer says (no room left for what it holds).
            isDone = isDamaged = true;
        }
    }
};

CompressedPictureReading::CompressedPictureReading(std::vector<std::uint8_t> file) : _state(std::make_unique<State>())
{
    State& state = *_state;
    if (!IsDeflated(file)) {
        state.inflated = std::move(file);
        state.isDone = true;
        return;
    }
    state.file = std::move(file);
    state.size = *CompressedPicture::InflatedSize(state.file);
    state.inflated.reserve(state.size);
    state.stream.next_in = state.file.data();
    state.stream.avail_in = static_cast<uInt>(state.file.size());
    state.hasStream = inflateInit2(&state.stream, 16 + MAX_WBITS) == Z_OK;
    state.isDone = state.isDamaged = !state.hasStream || state.size == 0;
}

CompressedPictureReading::~CompressedPictureReading() = default;
CompressedPictureReading::CompressedPictureReading(CompressedPictureReading&&) noexcept = default;
CompressedPictureReading& CompressedPictureReading::operator=(CompressedPictureReading&&) noexcept = default;

bool CompressedPictureReading::Step(size_t bytes)
{
    // With no room for output, inflate can report that it made no progress, which Inflate takes
    // for damage; hence at least one byte.
    if (!_state->isDone)
        _state->Inflate(std::max<size_t>(bytes, 1));
    if (_state->isDone)
        _state->file = {};
    return _state->isDone;
}

std::optional<CompressedPicture> CompressedPictureReading::Take()
{
    while (!Step(SIZE_MAX)) {
    }
    if (_state->isDamaged)
        return std::nullopt;
    CompressedPicture picture;
    picture.file = std::exchange(_state->inflated, {});
    // The levels' spans point into this vector's buffer, which goes along when the picture is
    // moved; a copy's spans would still point into the first picture.
    const std::span<const std::uint8_t> all = picture.file;
    for (size_t at = 0; at < all.size();) {
        if (all.size() - at < CompressedPicture::HeaderBytes ||
            !std::equal(Magic.begin(), Magic.end(), all.begin() + at))
            return std::nullopt;
        const std::span<const std::uint8_t> header = all.subspan(at, CompressedPicture::HeaderBytes);
        const BlockSize* block = nullptr;
        for (const BlockSize& size : Blocks)
            if (size.width == header[4] && size.height == header[5] && header[6] == 1)
                block = &size;
        const int width = Read24(header.subspan(7));
        const int height = Read24(header.subspan(10));
        // A format of zero means that no level came before; the first sets the block size for the
        // rest.
        if (!block || width <= 0 || height <= 0 || Read24(header.subspan(13)) != 1 ||
            (picture.format != 0 && picture.format != block->format))
            return std::nullopt;
        // Blocks cut by an edge count whole: 100 x 50 in blocks of 8 x 8 takes 13 x 7 of them,
        // 1456 bytes.
        const size_t bytes = static_cast<size_t>((width + block->width - 1) / block->width) *
                             ((height + block->height - 1) / block->height) * BlockBytes;
        at += CompressedPicture::HeaderBytes;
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

std::optional<CompressedPicture> CompressedPicture::Parse(std::vector<std::uint8_t> file)
{
    return CompressedPictureReading(std::move(file)).Take();
}

std::optional<size_t> CompressedPicture::InflatedSize(std::span<const std::uint8_t> file)
{
    if (!IsDeflated(file))
        return file.size() >= HeaderBytes ? std::optional(file.size()) : std::nullopt;
    const size_t end = file.size() - 4;
    // Lowest byte first: 0x10, 0x04, 0, 0 gives 1040. The top byte is widened before its shift,
    // which could otherwise reach an int's sign bit.
    return file[end] | file[end + 1] << 8 | file[end + 2] << 16 | size_t{file[end + 3]} << 24;
}

size_t CompressedPicture::Bytes() const
{
    // The spans leave out the headers, so the sum is 16 bytes a level less than the inflated file.
    return std::accumulate(levels.begin(), levels.end(), size_t{0},
                           [](size_t sum, const Level& level) { return sum + level.bytes.size(); });
}

} // namespace Quorvale::Engine
