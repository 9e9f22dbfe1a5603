#include "engine/files/Gzip.h"

#include "engine/base/Thread.h"

#include <algorithm>
#include <bit>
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

// Of the stream's first member, which it leaves out of the stream once it is inflated whole.
libdeflate_result InflateMember(std::span<const std::uint8_t>& stream, std::span<std::uint8_t> output,
                                std::size_t& written)
{
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);

    std::size_t read = 0;
    const auto result = libdeflate_gzip_decompress_ex(decompressor.get(), stream.data(), stream.size(), output.data(),
                                                      output.size(), &read, &written);
    if (result == LIBDEFLATE_SUCCESS)
        stream = stream.subspan(read);
    return result;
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
    std::size_t written = 0;
    if (InflateMember(stream, output, written) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    return written;
}

std::optional<std::size_t> DecompressMember(std::span<const std::uint8_t>& stream, std::vector<std::uint8_t>& output,
                                            std::size_t at, std::size_t most)
{
    constexpr std::size_t LeastRoom = 64 << 10;
    if (output.size() < std::min(most, at + LeastRoom))
        output.resize(std::min(most, at + LeastRoom));
    for (;;) {
        std::size_t written = 0;
        const libdeflate_result result = InflateMember(stream, std::span(output).subspan(at), written);
        if (result == LIBDEFLATE_SUCCESS)
            return written;
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || output.size() >= most)
            return std::nullopt;
        output.resize(std::min(most, std::bit_ceil(output.size() + 1)));
    }
}

} // namespace Quorvale::Engine::Gzip
