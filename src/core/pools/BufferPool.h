#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Reusable memory for the save files, so that none of them allocates a large buffer of its own. Any thread.
namespace Quorvale::BufferPool {

// The smallest pooled buffer of at least that size, or a new one of exactly that size; all zeros.
std::vector<std::uint8_t> GetByteBuffer(std::size_t size);
void PutBuffer(std::vector<std::uint8_t> buffer);
// What the pool holds for later, for both kinds, which share it.
std::size_t ShelvedBytes();

// Scratch memory that goes back by itself, and is not cleared in between.
class MemoryStream final {
public:
    explicit MemoryStream(std::size_t size);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream();

    std::span<std::uint8_t> Bytes() { return _bytes; }
    // To grow it; it goes back to the pool at the size that it has then.
    std::vector<std::uint8_t>& Buffer() { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

inline MemoryStream GetMemoryStreamBuffer(std::size_t size)
{
    return MemoryStream(size);
}

} // namespace Quorvale::BufferPool
