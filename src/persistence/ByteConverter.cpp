/*
 * Turns numbers, strings and cells into the bytes of a save and back. Larger writes come down to
 * ByteWriter::Byte or an append to the shared buffer, and reads come down to ByteReader::Take,
 * which moves the offset on. Nothing in the bytes tells one type from another, so reads must
 * follow the writes in order and width.
 */
#include "persistence/ByteConverter.h"

#include "core/Constants.h"
#include "core/pools/BufferPool.h"
#include "engine/base/Utf8.h"
#include "persistence/SaveError.h"

#include <fmt/core.h>

#include <bit>
#include <type_traits>

namespace Quorvale {
namespace {

template <class Integer>
void WriteBigEndian(ByteWriter& writer, Integer value)
{
    const auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
    // The shift is signed so that it can fall below zero and end the loop. An Int16 of -2 goes out
    // as FF FE.
    for (int shift = 8 * (sizeof(Integer) - 1); shift >= 0; shift -= 8)
        writer.Byte(static_cast<std::uint8_t>(bits >> shift));
}

template <class Integer>
Integer ReadBigEndian(ByteReader& reader)
{
    std::uint64_t bits = 0;
    for (const std::uint8_t byte : reader.Take(sizeof(Integer)))
        bits = bits << 8 | byte;
    // Narrowing brings the sign back: FF FE gathers to 65534, which as an Int16 is -2.
    return static_cast<Integer>(bits);
}

} // namespace

SaveBytes TakeSaveBuffer(std::size_t estimate)
{
    SaveBytes buffer = BufferPool::GetByteBuffer(estimate);
    buffer.clear();
    return buffer;
}

// At its whole length, since the pool sorts its buffers by their size.
void ReturnSaveBuffer(SaveBytes buffer)
{
    buffer.resize(buffer.capacity());
    BufferPool::PutBuffer(std::move(buffer));
}

void ByteWriter::Int16(std::int16_t value)
{
    WriteBigEndian(*this, value);
}

void ByteWriter::Int32(std::int32_t value)
{
    WriteBigEndian(*this, value);
}

void ByteWriter::Int64(std::int64_t value)
{
    WriteBigEndian(*this, value);
}

void ByteWriter::Float(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Lowest byte first, unlike the integers: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8)
        Byte(static_cast<std::uint8_t>(bits >> shift));
}

void ByteWriter::String(std::string_view text)
{
    Count(text.size());
    _buffer.insert(_buffer.end(), text.begin(), text.end());
}

void ByteWriter::Cell(Vector2i cell)
{
    Int32(cell.x);
    Int32(cell.y);
}

void ByteWriter::Version()
{
    Byte(Constants::DATA_VERSION);
}

std::span<std::uint8_t> ByteWriter::Extend(std::size_t size)
{
    _buffer.resize(_buffer.size() + size);
    return std::span(_buffer).last(size);
}

std::int16_t ByteReader::Int16()
{
    return ReadBigEndian<std::int16_t>(*this);
}

std::int32_t ByteReader::Int32()
{
    return ReadBigEndian<std::int32_t>(*this);
}

std::int64_t ByteReader::Int64()
{
    return ReadBigEndian<std::int64_t>(*this);
}

float ByteReader::Float()
{
    std::uint32_t bits = 0;
    for (int shift = 0; const std::uint8_t byte : Take(sizeof(float))) {
        bits |= static_cast<std::uint32_t>(byte) << shift;
        shift += 8;
    }
    return std::bit_cast<float>(bits);
}

std::string ByteReader::String()
{
    // The length counts bytes, not characters, hence an entry size of 1.
    const SaveView text = Take(Count(1));
    return Engine::Utf8::Sanitize({reinterpret_cast<const char*>(text.data()), text.size()});
}

Vector2i ByteReader::Cell()
{
    const int x = Int32();
    return {x, Int32()};
}

int ByteReader::VersionAndSize()
{
    constexpr int FirstVersionWithSize = 5;
    const int version = Byte();
    // Older versions have no size field; a skip there would swallow the first four bytes of
    // content.
    if (version >= FirstVersionWithSize)
        Skip(sizeof(std::int32_t));
    return version;
}

std::size_t ByteReader::CheckCount(std::int32_t count, std::size_t entrySize) const
{
    // Dividing avoids a product that could overflow, but entrySize must not be zero. With 10 bytes
    // left and entries of 4, a count of 2 passes and 3 is refused.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / entrySize)
        throw DamagedSaveError(fmt::format("the count {} before byte {} does not fit the file", count, _offset));
    return static_cast<std::size_t>(count);
}

void ByteReader::ThrowCutShort() const
{
    throw DamagedSaveError(fmt::format("the file is cut short at byte {}", _bytes.size()));
}

} // namespace Quorvale
