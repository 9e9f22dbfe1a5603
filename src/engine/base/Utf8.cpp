/*
 * Converts between UTF-8 bytes and whole code points, one character at a time. Decoding peels
 * sequences off the front of a shrinking view and encoding appends bytes to a string; both share
 * one validity test, so neither lets a surrogate or a value above 0x10FFFF through.
 */
#include "engine/base/Utf8.h"

#include <bit>

namespace Quorvale::Engine::Utf8 {
namespace {

// Indexed by sequence length; a longer form of a smaller value is overlong and refused.
constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsCharacter(char32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

char32_t TakeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return Replacement;

    char32_t code = lead & (0x7Fu >> length);
    // A byte that does not continue the sequence stays in the text: E2 82 41 gives one
    // Replacement, then 'A'.
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return Replacement;
        code = (code << 6) | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code >= SmallestOfLength[length] && IsCharacter(code) ? code : Replacement;
}

} // namespace

std::u32string Decode(std::string_view text)
{
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string Encode(std::u32string_view characters)
{
    std::string text;
    for (char32_t code : characters) {
        if (!IsCharacter(code))
            code = Replacement;
        if (code < SmallestOfLength[2]) {
            text += static_cast<char>(code);
            continue;
        }
        const int length = code < SmallestOfLength[3] ? 2 : code < SmallestOfLength[4] ? 3 : 4;
        // For U+20AC the length is 3: the low byte of 0xFF00 >> 3 is E0, which joins the top bits,
        // 2, as E2.
        text += static_cast<char>((0xFF00u >> length) | (code >> (6 * (length - 1))));
        for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
            text += static_cast<char>(0x80u | ((code >> shift) & 0x3Fu));
    }
    return text;
}

} // namespace Quorvale::Engine::Utf8
