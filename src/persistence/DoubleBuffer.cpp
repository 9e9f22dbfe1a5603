#include "persistence/DoubleBuffer.h"

#include "core/pools/BufferPool.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/SaveError.h"

#include <algorithm>
#include <bit>
#include <mutex>

namespace Quorvale::Utils {
namespace {

using Path = std::filesystem::path;

constexpr std::size_t MaxDecompressedSize = 2 << 20;

// Held while a side file is written, read or moved. The file itself only ever changes by a rename,
// so reading it needs no lock.
std::mutex sideFileMutex;

// An empty one is no damage: the game was stopped as it began to write.
bool HasSideFile(const Path& path)
{
    const Path side = Engine::Files::SideFileOf(path);
    return exists(side) && !is_empty(side);
}

template <class Action>
auto AsSaveError(Action action)
{
    try {
        return action();
    } catch (const std::system_error& error) {
        throw SaveError(error.what());
    }
}

DamagedSaveError NotAWholeStream(const Path& path)
{
    constexpr const char* Reason = "not a whole gzip stream of at most 2 MiB";
    Log::Error("Decompress error. Path {0}. Exception {1}", path.string(), Reason);
    return DamagedSaveError(Reason);
}

// Room for what a file's last member holds, to the next power of two: all of a file of one member, the first guess for
// one of several, whose room then grows as they need (no more than a chunk's, most often), rather than the most that
// any file may hold.
BufferPool::MemoryStream ScratchFor(SaveView stream)
{
    const std::size_t end = stream.size() - 4;
    const std::size_t lastMember =
        stream[end] | stream[end + 1] << 8 | stream[end + 2] << 16 | std::size_t{stream[end + 3]} << 24;
    return BufferPool::GetMemoryStreamBuffer(std::min(std::bit_ceil(lastMember), MaxDecompressedSize));
}

// One member more of the stream after the `size` bytes already inflated into the scratch; the bytes it added.
std::size_t InflateMember(const Path& path, SaveView& stream, BufferPool::MemoryStream& memory, std::size_t size)
{
    const auto written = Engine::Gzip::DecompressMember(stream, memory.Buffer(), size, MaxDecompressedSize);
    if (!written)
        throw NotAWholeStream(path);
    return *written;
}

void DecodeCompressed(const Path& path, SaveView stream, const SaveDecoder& decode)
{
    if (stream.size() < 18)
        throw NotAWholeStream(path);
    auto memory = ScratchFor(stream);
    std::size_t size = 0;
    while (!stream.empty())
        size += InflateMember(path, stream, memory, size);
    decode(memory.Bytes().first(size));
}

struct Reading {
    bool decoded = false;
    std::string damage; // empty unless the file exists and makes no sense
};

std::string DamageOf(const Path& path, const DamagedSaveError& error)
{
    return fmt::format("{} is damaged: {}", path.string(), error.what());
}

Reading TryRead(const Path& path, const SaveDecoder& decode, bool compressed)
{
    const auto bytes = Engine::Files::Read(path);
    if (!bytes)
        return {};
    try {
        if (compressed)
            DecodeCompressed(path, *bytes, decode);
        else
            decode(*bytes);
        return {.decoded = true};
    } catch (const DamagedSaveError& error) {
        return {.damage = DamageOf(path, error)};
    }
}

Steps TryReadInSteps(Path path, SteppedDecoder decode, Reading& reading)
{
    const auto bytes = Engine::Files::Read(path);
    if (!bytes)
        co_return;
    co_yield Pause{};
    try {
        co_await DecodeCompressedInSteps(path, *bytes, std::move(decode));
        reading.decoded = true;
    } catch (const DamagedSaveError& error) {
        reading.damage = DamageOf(path, error);
    }
}

// Never over an earlier damaged copy.
void SetAside(const Path& path, std::string_view damage)
{
    Path aside = path.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside); ++number)
        aside = fmt::format("{}.damaged{}", path.string(), number);
    std::filesystem::rename(path, aside);
    Log::Error("{}. It is kept as {}", damage, aside.filename().string());
}

enum class OnDamage { Throw, SetAside };

// What follows a first reading of the file, which was made without the lock.
bool ReadAfter(Reading file, const Path& path, const SaveDecoder& decode, bool compressed, OnDamage onDamage)
{
    if (file.decoded)
        return true;

    const std::scoped_lock lock(sideFileMutex);
    // A file's first write may have ended since.
    if (file.damage.empty())
        file = TryRead(path, decode, compressed);
    if (file.decoded)
        return true;

    const Reading side = HasSideFile(path) ? TryRead(Engine::Files::SideFileOf(path), decode, compressed) : Reading{};
    if (!side.decoded && onDamage == OnDamage::Throw && !(file.damage.empty() && side.damage.empty()))
        throw DamagedSaveError(file.damage.empty() ? side.damage : file.damage);

    if (!file.damage.empty())
        SetAside(path, file.damage);
    if (!side.damage.empty())
        SetAside(Engine::Files::SideFileOf(path), side.damage);
    // The next write starts by emptying the side file, which must not be the only good copy then.
    if (side.decoded)
        std::filesystem::rename(Engine::Files::SideFileOf(path), path);
    return side.decoded;
}

bool Read(const Path& path, const SaveDecoder& decode, bool compressed, OnDamage onDamage)
{
    return ReadAfter(TryRead(path, decode, compressed), path, decode, compressed, onDamage);
}

} // namespace

void DoubleBufferSerialization(const Path& path, SaveView content, bool compress)
{
    const SaveBytes stream = compress ? Engine::Gzip::Compress(content) : SaveBytes{};
    const std::scoped_lock lock(sideFileMutex);
    AsSaveError([&] { Engine::Files::WriteAtomically(path, compress ? stream : content); });
}

bool SaveExists(const Path& path)
{
    return AsSaveError([&] { return exists(path) || HasSideFile(path); });
}

bool DoubleBufferDeserialization(const Path& path, const SaveDecoder& decode)
{
    return AsSaveError([&] { return Read(path, decode, false, OnDamage::Throw); });
}

bool DoubleBufferDeserializationCompressed(const Path& path, const SaveDecoder& decode)
{
    return AsSaveError([&] { return Read(path, decode, true, OnDamage::Throw); });
}

bool ReadOrSetAside(const Path& path, const SaveDecoder& decode, bool compressed)
{
    return AsSaveError([&] { return Read(path, decode, compressed, OnDamage::SetAside); });
}

Steps ReadOrSetAsideInSteps(Path path, SteppedDecoder decode, bool& found)
{
    Reading file;
    try {
        co_await TryReadInSteps(path, decode, file);
    } catch (const std::system_error& error) {
        throw SaveError(error.what());
    }
    if (!file.decoded)
        co_yield Pause{};
    const SaveDecoder inOne = [&decode](SaveView content) { decode(content).RunToEnd(); };
    found = AsSaveError([&] { return ReadAfter(std::move(file), path, inOne, true, OnDamage::SetAside); });
}

Steps DecodeCompressedInSteps(Path path, SaveView stream, SteppedDecoder decode)
{
    if (stream.size() < 18)
        throw NotAWholeStream(path);
    auto memory = ScratchFor(stream);
    std::size_t size = 0;
    while (!stream.empty()) {
        size += InflateMember(path, stream, memory, size);
        co_yield Pause{};
    }
    co_await decode(memory.Bytes().first(size));
}

} // namespace Quorvale::Utils
