/*
 * Blends colors and parses hex color text into bytes.
 */
#include "engine/math/Color.h"

#include "engine/math/Math.h"

#include <charconv>

namespace Quorvale {

Color Color::Lerp(Color from, Color to, float t)
{
    return {Math::Lerp(from.r, to.r, t), Math::Lerp(from.g, to.g, t), Math::Lerp(from.b, to.b, t),
            Math::Lerp(from.a, to.a, t)};
}

std::optional<Color32> Color32::Parse(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::uint32_t rgba = 0;
    // The parse must reach the end of the text, so a stray character anywhere fails it. Eight hex
    // digits just fit 32 bits.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), rgba, 16).ptr != text.data() + text.size())
        return std::nullopt;
    // Without alpha the color is opaque: FF8000 becomes FF8000FF.
    if (text.size() == 7)
        rgba = (rgba << 8) | 0xFF;
    const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return Color32{byte(24), byte(16), byte(8), byte(0)};
}

} // namespace Quorvale
