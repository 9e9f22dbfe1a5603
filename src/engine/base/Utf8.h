#pragma once

#include <string>
#include <string_view>

namespace Quorvale::Engine::Utf8 {

inline constexpr char32_t Replacement = U'\uFFFD';

// Every malformed sequence becomes Replacement.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

inline std::string Sanitize(std::string_view text)
{
    return Encode(Decode(text));
}

// The first `count` characters; a sequence is never cut in two.
inline std::string Truncate(std::string_view text, std::size_t count)
{
    return Encode(Decode(text).substr(0, count));
}

} // namespace Quorvale::Engine::Utf8
