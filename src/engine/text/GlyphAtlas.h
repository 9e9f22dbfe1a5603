#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvale::Engine {

// The pictures of characters at the sizes in use, drawn when they are first asked for.
class GlyphAtlas final {
public:
    struct Glyph {
        Texture* page = nullptr; // null for a blank
        Rect area;               // pixels from the pen
        Rect uv;
    };

    // Comes with its first page: filling one stalled the frame that showed the first text.
    GlyphAtlas();

    const Glyph& Get(char32_t character, int pixelSize, float outlinePixels);
    // Whether Get would find it made.
    bool Has(char32_t character, int pixelSize, float outlinePixels) const;
    // Starts afresh once resizing and zooming have piled up too many sizes. Not while a frame is being drawn.
    void Trim();

private:
    PixelRect Allocate(int width, int height);

    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<TexturePtr> _pages;
    PixelRect _shelf; // the row being filled; its width is the part in use
};

} // namespace Quorvale::Engine
