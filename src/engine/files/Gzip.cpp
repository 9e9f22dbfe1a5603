#include "engine/files/Gzip.h"

#include "engine/base/Thread.h"

#include <libdeflate.h>
#include <memory>

namespace Quorvale::Engine::Gzip {

namespace {

using Compressor = std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>;

// Each thread makes its own, the first time it needs that effort.
libdeflate_compressor* CompressorFor(Effort effort)
{
    // Level 9 makes a fifth less than 6 in eight times as long; the levels above it take ten times longer again.
    if (effort == Effort::Package) {
        thread_local const Compressor package(libdeflate_alloc_compressor(9), &libdeflate_free_compressor);
        return package.get();
    }
    // Where no thread can run, saves are compressed on the main thread between frames, so there they take the
    // quickest level, which costs a fraction of the time for somewhat larger files.
    static const int SaveLevel = Thread::CanRunWorkers() ? 6 : 1;
    thread_local const Compressor save(libdeflate_alloc_compressor(SaveLevel), &libdeflate_free_compressor);
    return save.get();
}

} // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, Effort effort)
{
    libdeflate_compressor* const compressor = CompressorFor(effort);
    const std::size_t bound = libdeflate_gzip_compress_bound(compressor, bytes.size());
    const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t size = libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), stream.get(), bound);
    return {stream.get(), stream.get() + size};
}

std::optional<std::size_t> Decompress(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output)
{
    if (stream.empty())
        return std::nullopt;
    std::size_t size = 0;
    while (!stream.empty()) {
        const auto written = DecompressMember(stream, output.subspan(size));
        if (!written)
            return std::nullopt;
        size += *written;
    }
    return size;
}

std::optional<std::size_t> DecompressMember(std::span<const std::uint8_t>& stream, std::span<std::uint8_t> output)
{
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);

    std::size_t read = 0;
    std::size_t written = 0;
    const auto result = libdeflate_gzip_decompress_ex(decompressor.get(), stream.data(), stream.size(), output.data(),
                                                      output.size(), &read, &written);
    if (result != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    stream = stream.subspan(read);
    return written;
}

} // namespace Quorvale::Engine::Gzip
