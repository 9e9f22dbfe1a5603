#include "persistence/DoubleBuffer.h"

#include "core/pools/BufferPool.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/SaveError.h"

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

void DecodeCompressed(const Path& path, SaveView stream, const SaveDecoder& decode)
{
    auto memory = BufferPool::GetMemoryStreamBuffer(MaxDecompressedSize);
    const auto content = memory.Bytes().first(MaxDecompressedSize);
    const auto size = Engine::Gzip::Decompress(stream, content);
    if (!size)
        throw NotAWholeStream(path);
    decode(content.first(*size));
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
    auto memory = BufferPool::GetMemoryStreamBuffer(MaxDecompressedSize);
    const auto content = memory.Bytes().first(MaxDecompressedSize);
    if (stream.empty())
        throw NotAWholeStream(path);
    std::size_t size = 0;
    while (!stream.empty()) {
        const auto written = Engine::Gzip::DecompressMember(stream, content.subspan(size));
        if (!written)
            throw NotAWholeStream(path);
        size += *written;
        co_yield Pause{};
    }
    co_await decode(content.first(size));
}

} // namespace Quorvale::Utils
