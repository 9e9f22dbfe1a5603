#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvale::Engine {

struct GlyphBitmap {
    int left = 0; // pixels from the pen to the bitmap's upper left corner, y up
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // rows from the top
};

// The game's typeface, with a fallback for the characters that it lacks. Main thread only.
class Font final {
public:
    // Read from the data folder on first use; throws when it is not there.
    static Font& Default();

    ~Font();

    bool Has(char32_t character) const;
    // In ems.
    float Advance(char32_t character) const;
    // An `outline` above 0 grows the shape by that many pixels on every side.
    GlyphBitmap Rasterize(char32_t character, int pixelSize, float outline) const;

private:
    struct Faces;

    Font();

    std::unique_ptr<Faces> _faces;
};

} // namespace Quorvale::Engine
