#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Gzip streams. Usable from any thread.
namespace Quorvale::Engine::Gzip {

// Saves are made during play and must not hold it up; what the bake packages is made once and downloaded by every
// player, so it is worth a slower, smaller stream.
enum class Effort { Save, Package };

// One member. The same input and effort always give the same bytes on one platform. Members put one after another
// make one stream of their contents put together.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, Effort effort = Effort::Save);

// Of all the stream's members. Answers how much of `output` was filled; nothing if the stream is damaged, cut short
// or does not fit, or is empty.
std::optional<std::size_t> Decompress(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output);

// Of the stream's first member, which it then leaves out of `stream`. Answers how much of `output` was filled; nothing
// if the member is damaged, cut short or does not fit.
std::optional<std::size_t> DecompressMember(std::span<const std::uint8_t>& stream, std::span<std::uint8_t> output);
// The same, into `output` from `at` on, which grows to the next power of two while the member does not fit, to at most
// `most` bytes: only what a stream fills is taken, in sizes that one buffer can serve again.
std::optional<std::size_t> DecompressMember(std::span<const std::uint8_t>& stream, std::vector<std::uint8_t>& output,
                                            std::size_t at, std::size_t most);

} // namespace Quorvale::Engine::Gzip
