#include "engine/files/Gzip.h"

#include "engine/base/Thread.h"

#include <libdeflate.h>
#include <memory>

namespace Quorvale::Engine::Gzip {

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes)
{
    // Where no thread can run, saves are compressed on the main thread between frames, so there they take the
    // quickest level, which costs a fraction of the time for somewhat larger files.
    constexpr int ThoroughLevel = 6;
    constexpr int QuickLevel = 1;
    static const int Level = Thread::CanRunWorkers() ? ThoroughLevel : QuickLevel;
    thread_local const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(Level), &libdeflate_free_compressor);

    const std::size_t bound = libdeflate_gzip_compress_bound(compressor.get(), bytes.size());
    const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t size =
        libdeflate_gzip_compress(compressor.get(), bytes.data(), bytes.size(), stream.get(), bound);
    return {stream.get(), stream.get() + size};
}

std::optional<std::size_t> Decompress(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output)
{
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);

    std::size_t size = 0;
    const auto result = libdeflate_gzip_decompress(decompressor.get(), stream.data(), stream.size(), output.data(),
                                                   output.size(), &size);
    return result == LIBDEFLATE_SUCCESS ? std::optional(size) : std::nullopt;
}

} // namespace Quorvale::Engine::Gzip
