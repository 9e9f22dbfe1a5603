/*
 * Turns UTF-8 text into glyphs placed in a box. Make evens out the line breaks, then calls Wrap at
 * ever smaller sizes until the text fits or may shrink no further, and last sets the pens line by
 * line. Wrap measures in ems, so that a new size changes only its limit. Its lines are views into
 * the string that Make decoded, which has to outlive them.
 */
#include "engine/text/TextLayout.h"

#include "engine/base/Utf8.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Quorvale::Engine {
namespace {

constexpr float SmallestShare = 0.4f;
constexpr float ShrinkStep = 0.95f;
constexpr float MiddleAboveBaseline = 0.33f; // ems: between half a small and half a capital letter
// Marks where a long word may be broken: it shows, as a hyphen, only at the end of a line.
constexpr char32_t SoftHyphen = U'\u00AD';

struct Line {
    std::u32string_view text;
    float width; // ems
};

struct Wrapped {
    std::vector<Line> lines;
    float width = 0; // ems
    bool splitsAWord = false;
};

float AdvanceWithin(char32_t character)
{
    return character == SoftHyphen ? 0 : Font::Default().Advance(character);
}

bool EndsAtSoftHyphen(std::u32string_view line)
{
    return !line.empty() && line.back() == SoftHyphen;
}

float WidthOf(std::u32string_view line)
{
    // A soft hyphen at the end becomes a visible one, so its room is counted here, as
    // AdvanceWithin gives it none.
    float width = EndsAtSoftHyphen(line) ? Font::Default().Advance(U'-') : 0;
    for (char32_t character : line)
        width += AdvanceWithin(character);
    return width;
}

// A carriage return with a line feed makes one break, either alone makes one too, and other
// characters below the blank become blanks: "a\r\nb\tc" turns into "a\nb c".
std::u32string WithPlainBreaks(std::u32string_view text)
{
    std::u32string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            continue;
        const bool breaks = text[i] == U'\r' || text[i] == U'\n';
        plain += breaks ? U'\n' : std::max(text[i], U' ');
    }
    return plain;
}

Wrapped Wrap(std::u32string_view text, float limit)
{
    Wrapped wrapped;
    std::size_t start = 0;
    std::size_t lastGap = 0; // just past the last blank or hyphen, soft or not, of the line
    float width = 0;
    auto endLine = [&](std::size_t end, std::size_t next) {
        const auto line = text.substr(start, end - start);
        wrapped.lines.push_back({line, WidthOf(line)});
        wrapped.width = std::max(wrapped.width, wrapped.lines.back().width);
        start = next;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            endLine(i, i + 1);
            width = 0;
            continue;
        }
        width += AdvanceWithin(text[i]);
        // A blank never starts a new line but may hang over the limit. The check on the start
        // leaves each line at least one character, so the loop moves on even when a single letter
        // is too wide.
        if (width > limit && text[i] != U' ' && i > start) {
            // A gap at or before the start belongs to an earlier line and cannot be used again.
            if (lastGap > start) {
                // The blank at a break is dropped, while a hyphen stays: "well known" gives "well"
                // and "known", "well-known" gives "well-" and "known".
                endLine(text[lastGap - 1] == U' ' ? lastGap - 1 : lastGap, lastGap);
            } else {
                wrapped.splitsAWord = true;
                endLine(i, i);
            }
            // What followed the gap has moved to the new line, so its width is measured again up
            // to this character.
            width = WidthOf(text.substr(start, i + 1 - start));
        }
        if (text[i] == U' ' || text[i] == U'-' || text[i] == SoftHyphen)
            lastGap = i + 1;
    }
    // Runs for an empty text as well, so there is at least one line and HeightOf can subtract 1
    // from the count.
    endLine(text.size(), text.size());
    return wrapped;
}

// The first line needs only its letters' room, not the gap to another line.
float HeightOf(const Wrapped& wrapped, const TextStyle& style)
{
    return 1 + static_cast<float>(wrapped.lines.size() - 1) * style.lineHeight;
}

} // namespace

TextLayout TextLayout::Make(std::string_view utf8, const TextStyle& style, Vector2 box)
{
    const std::u32string text = WithPlainBreaks(Utf8::Decode(utf8));
    float size = style.size;
    Wrapped wrapped;
    while (true) {
        // A box 280 wide holds 10 ems at size 28 and about 10.5 at size 26.6, one step smaller.
        wrapped = Wrap(text, style.wraps ? box.x / size : std::numeric_limits<float>::infinity());
        const bool fits =
            !wrapped.splitsAWord && wrapped.width * size <= box.x && HeightOf(wrapped, style) * size <= box.y;
        // The floor is tested before the step, so the last size may lie just below it: 28 ends at
        // about 11.1, not 11.2.
        if (fits || !style.shrinks || size <= style.size * SmallestShare)
            break;
        size *= ShrinkStep;
    }

    TextLayout layout;
    layout.size = size;
    layout.lineCount = static_cast<int>(wrapped.lines.size());
    layout.extent = Vector2(wrapped.width, HeightOf(wrapped, style)) * size;
    const float top = (box.y - layout.extent.y) * style.alignment.y + layout.extent.y;
    // The middle of the letters lands on the middle of the line: one line of size 28 in a box 100
    // high has its top at 64 and its baseline at 40.76, which is 0.33 ems below 50.
    float baseline = top - (0.5f + MiddleAboveBaseline) * size;
    for (const Line& line : wrapped.lines) {
        float x = (box.x - line.width * size) * style.alignment.x;
        for (char32_t character : line.text) {
            if (character == SoftHyphen)
                continue;
            const float advance = Font::Default().Advance(character) * size;
            layout.glyphs.push_back({character, {x, baseline}, advance});
            x += advance;
        }
        if (EndsAtSoftHyphen(line.text))
            layout.glyphs.push_back({U'-', {x, baseline}, Font::Default().Advance(U'-') * size});
        baseline -= style.lineHeight * size;
    }
    return layout;
}

} // namespace Quorvale::Engine
