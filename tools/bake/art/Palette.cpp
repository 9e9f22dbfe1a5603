/*
 * Reads named colour ramps from a text file and turns the short colour expressions of drawings
 * into SVG colours. The constructor fills the map once, and lookups after that change nothing.
 * SvgColor takes the opacity and then the tone off an expression and hands the rest to FindRamp,
 * which calls itself until a plain name is left. Bad rows, unknown names and unknown tones end in
 * an ArtError.
 */
#include "bake/art/Palette.h"

#include "bake/art/ArtError.h"
#include "bake/art/Words.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>

namespace Quorvale::Bake {
namespace {

// Shadows lean to violet and highlights to yellow.
Rgb Shadow(Rgb base)
{
    // A mid grey of 0.5 becomes (0.38, 0.36, 0.43). White gives at most 0.81, so no clamp is
    // needed.
    return base * Rgb(0.74, 0.70, 0.76) + Rgb(0.01, 0.01, 0.05);
}

Rgb Outline(Rgb base)
{
    // The added part keeps the line of a black base at (0.06, 0.04, 0.10), a dark violet instead
    // of pure black.
    return base * Rgb(0.33, 0.29, 0.33) + Rgb(0.06, 0.04, 0.10);
}

Rgb Highlight(Rgb base)
{
    // White would reach about 1.11 in red, so each channel is capped at 1.
    return glm::min(glm::mix(base * 1.14, Rgb(1.0, 0.98, 0.80), 0.24), Rgb(1.0));
}

Rgb ParseHex(std::string_view text)
{
    // Six digits fill only 24 bits, so the value cannot overflow. from_chars stops at the first
    // character that is no hex digit, and comparing where it stopped with the end rejects
    // "12345g".
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the end bounds it
    if (text.size() != 6 || std::from_chars(text.data(), end, value, 16).ptr != end)
        throw ArtError("palette: \"{}\" is not six hexadecimal digits", text);
    return Rgb(value >> 16, (value >> 8) & 255, value & 255) / 255.0;
}

Ramp Mix(const Ramp& from, const Ramp& to, double part)
{
    return {glm::mix(from.line, to.line, part), glm::mix(from.dark, to.dark, part), glm::mix(from.base, to.base, part),
            glm::mix(from.light, to.light, part)};
}

} // namespace

Ramp Ramp::FromBase(Rgb base)
{
    return {Outline(base), Shadow(base), base, Highlight(base)};
}

Ramp Ramp::Darker() const
{
    // Each tone moves 70% of the way to its darker neighbour: light to base, base to dark. Dark
    // and line have none, so they move towards their own shadows.
    return Mix(*this, {Shadow(line), Shadow(dark), dark, base}, 0.7);
}

Ramp Ramp::Lighter() const
{
    // The reverse of Darker, but the line goes only a quarter of the way to dark before the 70%
    // applies, 17.5% in all, so that outlines stay dark.
    return Mix(*this, {glm::mix(line, dark, 0.25), base, light, Highlight(light)}, 0.7);
}

Palette::Palette(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw ArtError("{}: cannot be read", file.string());
    for (std::string row; std::getline(in, row);) {
        // A # starts a comment here, so the colours in this file are written without one. With no
        // # in the row, find gives npos and substr keeps it whole.
        const auto words = SplitWords(row.substr(0, row.find('#')));
        if (words.empty())
            continue;
        // The name counts as a word. Four colours are read in the order of Ramp's fields: line,
        // dark, base, light.
        if (words.size() != 2 && words.size() != 5)
            throw ArtError("{}: \"{}\" needs one colour or four", file.string(), words[0]);
        const Ramp ramp = words.size() == 2
                              ? Ramp::FromBase(ParseHex(words[1]))
                              : Ramp{ParseHex(words[1]), ParseHex(words[2]), ParseHex(words[3]), ParseHex(words[4])};
        if (!_ramps.emplace(words[0], ramp).second)
            throw ArtError("{}: \"{}\" is listed twice", file.string(), words[0]);
        // Keeps the order of the file, which the sorted map loses.
        _names.push_back(words[0]);
    }
}

Ramp Palette::FindRamp(std::string_view name, const RampBindings& bindings) const
{
    // Suffixes come off the end and the outermost is applied last, so "wood~sky-" darkens the
    // finished mix, not sky alone.
    if (name.ends_with('-'))
        return FindRamp(name.substr(0, name.size() - 1), bindings).Darker();
    if (name.ends_with('+'))
        return FindRamp(name.substr(0, name.size() - 1), bindings).Lighter();
    // Splitting at the last tilde makes chains run from the left: "a~b~c" mixes a with b, and the
    // result with c.
    if (const size_t tilde = name.rfind('~'); tilde != std::string_view::npos) {
        const std::string_view other = name.substr(tilde + 1);
        // For "sky30" this is 3, where the number starts; for "sky" it equals the length and the
        // mix is even. Digits after a tilde are always taken as the percentage, never as part of a
        // name.
        const size_t digits = other.find_last_not_of("0123456789") + 1;
        const double percent = digits < other.size() ? ParseNumbers(other.substr(digits))[0] : 50;
        return Mix(FindRamp(name.substr(0, tilde), bindings), FindRamp(other.substr(0, digits), bindings),
                   percent / 100);
    }
    // The drawing's bindings come first, so they can replace a palette entry of the same name.
    for (const RampBindings* ramps : {&bindings, &_ramps})
        if (const auto found = ramps->find(name); found != ramps->end())
            return found->second;
    throw ArtError("the palette has no \"{}\"", name);
}

std::string Palette::SvgColor(std::string_view name, const RampBindings& bindings) const
{
    // Handled before the # case, so a literal colour can take an opacity too: "#ff0000/20" gives
    // 51 of 255, "#ff000033". The range check keeps the alpha at two digits.
    if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
        const auto percent = ParseNumbers(name.substr(slash + 1));
        if (percent.size() != 1 || percent[0] < 0 || percent[0] > 100)
            throw ArtError("\"{}\" needs an opacity from 0 to 100", name);
        return fmt::format("{}{:02x}", SvgColor(name.substr(0, slash), bindings),
                           int(std::floor(percent[0] * 2.55 + 0.5)));
    }
    if (name.starts_with('#'))
        return std::string(name);

    // The tone follows any suffix, as in "wood+.dark": FindRamp gets "wood+" without the dot.
    const size_t dot = name.find('.');
    const Ramp ramp = FindRamp(name.substr(0, dot), bindings);
    const std::string_view tone = dot == std::string_view::npos ? "base" : name.substr(dot + 1);
    for (const auto& [toneName, color] :
         {std::pair{"line", ramp.line}, {"dark", ramp.dark}, {"base", ramp.base}, {"light", ramp.light}})
        if (tone == toneName)
            return ToHex(color);
    throw ArtError("\"{}\": the tones are line, dark, base and light", name);
}

std::string ToHex(Rgb color)
{
    // Adding 0.5 before the cut to integers rounds to the nearest byte, and the clamp keeps each
    // channel at two digits.
    const glm::ivec3 bytes(glm::clamp(color, 0.0, 1.0) * 255.0 + 0.5);
    return fmt::format("#{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b);
}

} // namespace Quorvale::Bake
