#pragma once

#include "engine/math/Vector2.h"

#include <string_view>
#include <vector>

namespace Quorvale::Engine {

struct TextStyle {
    float size = 28;               // of the em
    Vector2 alignment{0.5f, 0.5f}; // within the box: (0, 0) is lower left
    float lineHeight = 1.2f;       // in ems
    bool wraps = true;
    bool shrinks = true; // down to 40 % of `size`, until the text fits its box

    bool operator==(const TextStyle&) const = default;
};

// The characters of a text, placed in a box whose lower left corner is the origin.
struct TextLayout {
    struct Glyph {
        char32_t character;
        Vector2 pen; // on the baseline
        float advance;
    };

    static TextLayout Make(std::string_view utf8, const TextStyle& style, Vector2 box);

    std::vector<Glyph>
        glyphs; // without line breaks, the blanks at which lines were wrapped and soft hyphens within lines
    float size = 0;
    int lineCount = 0;
    Vector2 extent{0, 0};
};

} // namespace Quorvale::Engine
