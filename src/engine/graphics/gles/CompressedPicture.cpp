#include "engine/graphics/gles/CompressedPicture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace Quorvale::Engine {
namespace {

constexpr size_t BlockBytes = 16;
constexpr std::array<std::uint8_t, 4> Magic{0x13, 0xAB, 0xA1, 0x5C};
// Of the file read, and of the blocks inflated, at a time.
constexpr size_t PieceBytes = size_t{64} << 10;
// A gzip stream's header and trailer.
constexpr size_t LeastDeflated = 18;

struct BlockSize {
    int width;
    int height;
    std::uint32_t format; // GL_COMPRESSED_RGBA_ASTC_*_KHR
};

constexpr BlockSize Blocks[] = {{4, 4, 0x93B0},  {5, 4, 0x93B1},   {5, 5, 0x93B2},   {6, 5, 0x93B3},  {6, 6, 0x93B4},
                                {8, 5, 0x93B5},  {8, 6, 0x93B6},   {8, 8, 0x93B7},   {10, 5, 0x93B8}, {10, 6, 0x93B9},
                                {10, 8, 0x93BA}, {10, 10, 0x93BB}, {12, 10, 0x93BC}, {12, 12, 0x93BD}};

int Read24(const std::uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16;
}

// A level's size and blocks, as its header gives them.
struct LevelHead {
    const BlockSize* block = nullptr;
    int width = 0;
    int height = 0;

    static std::optional<LevelHead> Parse(const std::uint8_t* header)
    {
        if (!std::equal(Magic.begin(), Magic.end(), header))
            return std::nullopt;
        LevelHead head{nullptr, Read24(header + 7), Read24(header + 10)};
        for (const BlockSize& size : Blocks)
            if (size.width == header[4] && size.height == header[5] && header[6] == 1)
                head.block = &size;
        if (!head.block || head.width <= 0 || head.height <= 0 || Read24(header + 13) != 1)
            return std::nullopt;
        return head;
    }

    int BlockRows() const { return (height + block->height - 1) / block->height; }
    size_t RowBytes() const { return static_cast<size_t>((width + block->width - 1) / block->width) * BlockBytes; }
    size_t Bytes() const { return RowBytes() * BlockRows(); }
    LevelHead Halved() const { return {block, std::max(width / 2, 1), std::max(height / 2, 1)}; }
    bool operator==(const LevelHead&) const = default;
};

// How many levels, each half the one before, the first one's header and those after it make in bytes; nothing where
// no number of them does.
std::optional<int> LevelsIn(LevelHead first, size_t bytes)
{
    size_t sum = 0;
    LevelHead level = first;
    for (int count = 1;; ++count, level = level.Halved()) {
        sum += CompressedPicture::HeaderBytes + level.Bytes();
        if (sum == bytes)
            return count;
        if (sum > bytes || (level.width == 1 && level.height == 1))
            return std::nullopt;
    }
}

std::uint32_t Trailer(const std::uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

} // namespace

std::optional<size_t> CompressedPicture::InflatedSize(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    std::array<std::uint8_t, 2> head{};
    if (size < static_cast<std::streamoff>(HeaderBytes) || !file.seekg(0) ||
        !file.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    if (head[0] != 0x1F || head[1] != 0x8B || size < static_cast<std::streamoff>(LeastDeflated))
        return static_cast<size_t>(size);
    std::array<std::uint8_t, 4> trailer{};
    if (!file.seekg(size - 4) || !file.read(reinterpret_cast<char*>(trailer.data()), trailer.size()))
        return std::nullopt;
    return Trailer(trailer.data());
}

// The blocks are inflated into a piece of their own, from which whole rows go to the taker; what is left of a row is
// moved to the piece's start before more is inflated behind it.
struct CompressedPictureReading::State {
    std::ifstream file;
    bool isDeflated = false;
    bool isFileRead = false;
    bool isStreamEnded = false; // of the deflated stream, its last member inflated, or of the file as it is
    std::vector<std::uint8_t> input;
    z_stream stream{};
    bool hasStream = false;
    size_t size = 0; // inflated, as the stream's trailer or the file's length says

    std::vector<std::uint8_t> piece;
    size_t begin = 0; // of what the taker has not had
    size_t end = 0;

    int mostLevels = INT_MAX;
    int levelsInFile = 0; // once the first header is read
    int levels = 0;       // of those, to be read
    int level = 0;
    std::optional<LevelHead> head;         // of the level being read, once its header is
    std::optional<LevelHead> expectedNext; // as the one before gives it
    int rowsDone = 0;                      // of its rows of blocks
    std::uint32_t format = 0;
    bool isDone = false;
    bool isDamaged = false;

    ~State()
    {
        if (hasStream)
            inflateEnd(&stream);
    }

    void Open(const std::filesystem::path& path)
    {
        file.open(path, std::ios::binary | std::ios::ate);
        const std::streamoff length = file ? static_cast<std::streamoff>(file.tellg()) : -1;
        file.seekg(0);
        const std::optional<size_t> inflated = CompressedPicture::InflatedSize(path);
        if (!file || !inflated || length < 2)
            return Fail();
        size = *inflated;
        std::array<char, 2> magic{};
        file.read(magic.data(), magic.size());
        isDeflated = static_cast<std::uint8_t>(magic[0]) == 0x1F && static_cast<std::uint8_t>(magic[1]) == 0x8B;
        file.seekg(0);
        if (isDeflated) {
            hasStream = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK;
            if (!hasStream)
                return Fail();
        }
        piece.resize(PieceBytes);
    }

    void Fail() { isDone = isDamaged = true; }
    bool Refuse()
    {
        Fail();
        return false;
    }

    // Inflates about as many more bytes as given behind what is left in the piece, as far as it has room; the bytes.
    size_t Fill(size_t bytes)
    {
        if (begin > 0) {
            std::memmove(piece.data(), piece.data() + begin, end - begin);
            end -= begin;
            begin = 0;
        }
        const size_t room = std::min(piece.size() - end, bytes);
        if (!isDeflated) {
            file.read(reinterpret_cast<char*>(piece.data() + end), static_cast<std::streamsize>(room));
            const auto read = static_cast<size_t>(file.gcount());
            end += read;
            isStreamEnded = read < room;
            return read;
        }
        stream.next_out = piece.data() + end;
        stream.avail_out = static_cast<uInt>(room);
        while (stream.avail_out > 0 && !isStreamEnded && !isDamaged) {
            if (stream.avail_in == 0 && !isFileRead)
                ReadInput();
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END && stream.avail_in == 0 && isFileRead) {
                isStreamEnded = true;
            } else if (status == Z_STREAM_END) {
                // A member after the first goes on where it left off.
                isDamaged = inflateReset(&stream) != Z_OK;
            } else if (status != Z_OK && !(status == Z_BUF_ERROR && stream.avail_in == 0 && !isFileRead)) {
                // Damaged, or cut short.
                isDamaged = true;
            }
        }
        const size_t inflated = room - stream.avail_out;
        end += inflated;
        return inflated;
    }

    void ReadInput()
    {
        input.resize(PieceBytes);
        file.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
        const auto read = static_cast<size_t>(file.gcount());
        isFileRead = read < input.size() || file.peek() == std::char_traits<char>::eof();
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(read);
    }

    // Hands on the whole rows in the piece, reading the headers of the levels as they come.
    void HandRows(const RowsTaker& take)
    {
        while (!isDone) {
            if (level == levels && levels > 0) {
                // The levels left out are not read; after the last, the stream's end is, so that its check is made,
                // and nothing more may come.
                if (levels < levelsInFile || isStreamEnded)
                    isDone = true;
                else if (end > begin)
                    Fail();
                return;
            }
            if (!head && !ReadHeader())
                return;
            const size_t rowBytes = head->RowBytes();
            const int rows = std::min(head->BlockRows() - rowsDone, static_cast<int>((end - begin) / rowBytes));
            if (rows == 0)
                return;
            const int y = rowsDone * head->block->height;
            rowsDone += rows;
            take({level, head->width, head->height, y, std::min(rowsDone * head->block->height, head->height) - y,
                  std::span(piece).subspan(begin, rows * rowBytes)});
            begin += rows * rowBytes;
            if (rowsDone == head->BlockRows()) {
                ++level;
                head.reset();
                rowsDone = 0;
            }
        }
    }

    // False while the piece does not yet hold the whole header, and where it is not one that fits.
    bool ReadHeader()
    {
        if (end - begin < CompressedPicture::HeaderBytes)
            return false;
        const std::optional<LevelHead> read = LevelHead::Parse(piece.data() + begin);
        if (!read)
            return Refuse();
        if (level == 0) {
            const std::optional<int> inFile = LevelsIn(*read, size);
            if (!inFile)
                return Refuse();
            levelsInFile = *inFile;
            levels = std::min(levelsInFile, mostLevels);
            format = read->block->format;
            // Room for a piece besides what is left of a row.
            piece.reserve(PieceBytes + read->RowBytes());
            piece.resize(piece.capacity());
        } else if (*read != *expectedNext) {
            return Refuse();
        }
        expectedNext = read->Halved();
        head = read;
        begin += CompressedPicture::HeaderBytes;
        return true;
    }
};

CompressedPictureReading::CompressedPictureReading(const std::filesystem::path& file, int mostLevels)
    : _state(std::make_unique<State>())
{
    _state->mostLevels = std::max(mostLevels, 1);
    _state->Open(file);
}

CompressedPictureReading::~CompressedPictureReading() = default;
CompressedPictureReading::CompressedPictureReading(CompressedPictureReading&&) noexcept = default;
CompressedPictureReading& CompressedPictureReading::operator=(CompressedPictureReading&&) noexcept = default;

bool CompressedPictureReading::Step(size_t bytes, const RowsTaker& take)
{
    State& state = *_state;
    for (size_t inflated = 0; !state.isDone && inflated < std::max<size_t>(bytes, 1);) {
        const size_t added = state.Fill(std::max<size_t>(bytes, 1) - inflated);
        inflated += added;
        if (state.isDamaged)
            state.Fail();
        else
            state.HandRows(take);
        // Nothing more comes, and the levels are not all there.
        if (!state.isDone && added == 0 && state.isStreamEnded)
            state.Fail();
    }
    if (state.isDone) {
        state.piece = {};
        state.input = {};
        state.file.close();
    }
    return state.isDone;
}

bool CompressedPictureReading::Failed() const
{
    return _state->isDamaged;
}

std::uint32_t CompressedPictureReading::Format() const
{
    return _state->format;
}

int CompressedPictureReading::Levels() const
{
    return _state->levels;
}

size_t CompressedPictureReading::HeldBytes() const
{
    return _state->piece.capacity() + _state->input.capacity();
}

} // namespace Quorvale::Engine
