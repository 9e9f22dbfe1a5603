#include "core/pools/BufferPool.h"

#include <algorithm>
#include <mutex>

namespace Quorvale::BufferPool {
namespace {

using Buffer = std::vector<std::uint8_t>;

// Buffers in ascending order of size; among equals, the one returned last comes first. A save that grows as the game
// goes on (the map as it is explored, the world's kills) asks each time for a little more than the shelf's largest:
// that one is outgrown and goes when its larger successor is made, or every step of the growth would stay on the shelf
// for good.
class Shelf final {
public:
    Buffer Take(std::size_t size)
    {
        const std::scoped_lock lock(_mutex);
        const auto found = FirstOfAtLeast(size);
        if (found == _buffers.end()) {
            if (!_buffers.empty() && _buffers.back().size() >= size / 2)
                _buffers.pop_back();
            return Buffer(size);
        }
        Buffer buffer = std::move(*found);
        _buffers.erase(found);
        return buffer;
    }

    void Put(Buffer buffer)
    {
        const std::scoped_lock lock(_mutex);
        const auto place = FirstOfAtLeast(buffer.size());
        _buffers.insert(place, std::move(buffer));
    }

    std::size_t Bytes()
    {
        const std::scoped_lock lock(_mutex);
        std::size_t bytes = 0;
        for (const Buffer& buffer : _buffers)
            bytes += buffer.size();
        return bytes;
    }

private:
    std::vector<Buffer>::iterator FirstOfAtLeast(std::size_t size)
    {
        return std::ranges::lower_bound(_buffers, size, {}, &Buffer::size);
    }

    std::mutex _mutex;
    std::vector<Buffer> _buffers;
};

// One for both kinds: the buffer that a chunk was read into serves to write one.
Shelf shelf;

} // namespace

Buffer GetByteBuffer(std::size_t size)
{
    Buffer buffer = shelf.Take(size);
    std::ranges::fill(buffer, 0);
    return buffer;
}

void PutBuffer(Buffer buffer)
{
    shelf.Put(std::move(buffer));
}

std::size_t ShelvedBytes()
{
    return shelf.Bytes();
}

MemoryStream::MemoryStream(std::size_t size) : _bytes(shelf.Take(size)) {}

MemoryStream::~MemoryStream()
{
    shelf.Put(std::move(_bytes));
}

} // namespace Quorvale::BufferPool
