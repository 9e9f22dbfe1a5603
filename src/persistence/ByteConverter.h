#pragma once

#include "core/Vector2i.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values that save files are made of: integers big-endian, floats little-endian,
// strings as a byte count and UTF-8.
namespace Quorvale {

using SaveBytes = std::vector<std::uint8_t>;
using SaveView = std::span<const std::uint8_t>;

// A writer's buffer, from the buffer pool: empty, with room for its estimate. It goes back once the file is written.
SaveBytes TakeSaveBuffer(std::size_t estimate);
void ReturnSaveBuffer(SaveBytes buffer);

// Appends to a buffer that grows as needed and outlives the writer.
class ByteWriter final {
public:
    explicit ByteWriter(SaveBytes& buffer) : _buffer(buffer) {}

    void Byte(std::uint8_t value) { _buffer.push_back(value); }
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Int16(std::int16_t value);
    void Int32(std::int32_t value);
    void Int64(std::int64_t value);
    void Float(float value);
    void String(std::string_view text);
    void Cell(Vector2i cell);
    void Count(std::size_t count) { Int32(static_cast<std::int32_t>(count)); }
    void Version();

    template <class Enum>
    void Id(Enum id)
    {
        Int16(static_cast<std::int16_t>(id));
    }

    // A count, then each entry by `write(writer, entry)`.
    template <class Entries, class Write>
    void List(const Entries& entries, Write write)
    {
        Count(entries.size());
        for (const auto& entry : entries)
            write(*this, entry);
    }

    // Room for the caller to fill; valid until the next write.
    std::span<std::uint8_t> Extend(std::size_t size);

private:
    SaveBytes& _buffer;
};

// Every read throws DamagedSaveError rather than pass the end.
class ByteReader final {
public:
    explicit ByteReader(SaveView bytes) : _bytes(bytes) {}

    std::uint8_t Byte() { return Take(1)[0]; }
    bool Flag() { return Byte() == 1; }
    std::int16_t Int16();
    std::int32_t Int32();
    std::int64_t Int64();
    float Float();
    // Malformed UTF-8 becomes U+FFFD.
    std::string String();
    Vector2i Cell();
    void Skip(std::size_t size) { Take(size); }
    // The head of a chunk, world or player file: answers the version and steps over the size field.
    int VersionAndSize();

    template <class Enum>
    Enum Id()
    {
        return static_cast<Enum>(Int16());
    }

    // The length of a list whose entries take at least entrySize bytes each.
    // Refused when negative or more than the rest of the file can hold.
    std::size_t Count(std::size_t entrySize) { return CheckCount(Int32(), entrySize); }
    std::size_t CheckCount(std::int32_t count, std::size_t entrySize) const;

    // A count, then each entry by `read(reader)`.
    template <class Read>
    auto List(std::size_t entrySize, Read read)
    {
        std::vector<decltype(read(*this))> entries(Count(entrySize));
        for (auto& entry : entries)
            entry = read(*this);
        return entries;
    }

    SaveView Take(std::size_t size)
    {
        if (size > Remaining())
            ThrowCutShort();
        const SaveView taken = _bytes.subspan(_offset, size);
        _offset += size;
        return taken;
    }
    std::size_t Remaining() const { return _bytes.size() - _offset; }

private:
    [[noreturn]] void ThrowCutShort() const;

    SaveView _bytes;
    std::size_t _offset = 0;
};

} // namespace Quorvale
