/*
 * Measures characters and draws them as coverage bitmaps with FreeType. The constructor opens the
 * font files in order, and a lookup takes the first face that has the character. Advance and
 * Rasterize share that cached lookup, so both use the same glyph.
 */
#include "engine/text/Font.h"

#include "engine/files/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace Quorvale::Engine {
namespace {

constexpr const char* FontFiles[] = {"Fonts/Andika-Bold.ttf", "Fonts/DejaVuSans-Bold.ttf"};
constexpr char32_t ReplacementCharacter = 0xFFFD;

} // namespace

struct Font::Faces {
    struct Glyph {
        FT_Face face;
        FT_UInt index;
        float advance;
    };

    // Also frees the faces made from the library. This body runs before the members are destroyed,
    // so the file bytes are still there.
    ~Faces() { FT_Done_FreeType(library); }

    const Glyph& Lookup(char32_t character)
    {
        if (auto known = glyphs.find(character); known != glyphs.end())
            return known->second;

        // Index 0 is FreeType's answer for a character the face lacks.
        auto owner = std::ranges::find_if(faces, [&](FT_Face face) { return FT_Get_Char_Index(face, character) != 0; });
        FT_Face face = owner != faces.end() ? *owner : faces.back();
        // When no face has the character, the last one supplies its replacement character, or its
        // missing-glyph shape if it lacks that too.
        const FT_UInt index = FT_Get_Char_Index(face, owner != faces.end() ? character : ReplacementCharacter);
        FT_Fixed advance = 0;
        FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
        // The unscaled advance is in font units, so dividing gives a fraction of the em: 1024
        // units of 2048 become 0.5, or 10 pixels at size 20. The returned reference outlives later
        // insertions, as a rehash does not move the elements.
        return glyphs[character] = {face, index, static_cast<float>(advance) / static_cast<float>(face->units_per_EM)};
    }

    FT_Library library = nullptr;
    std::string files[std::size(FontFiles)]; // the faces read from these for as long as they live
    std::vector<FT_Face> faces;
    std::unordered_map<char32_t, Glyph> glyphs;
};

Font& Font::Default()
{
    static Font font;
    return font;
}

Font::Font() : _faces(std::make_unique<Faces>())
{
    if (FT_Init_FreeType(&_faces->library) != 0)
        throw std::runtime_error("Cannot start the font library");
    for (const char* path : FontFiles) {
        // The count of faces opened so far is the index of this file.
        std::string& bytes = _faces->files[_faces->faces.size()];
        bytes = Resources::ReadText(path);
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(_faces->library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
            throw std::runtime_error(std::string("Cannot read the font ") + path);
        _faces->faces.push_back(face);
    }
}

Font::~Font() = default;

bool Font::Has(char32_t character) const
{
    return std::ranges::any_of(_faces->faces, [&](FT_Face face) { return FT_Get_Char_Index(face, character) != 0; });
}

float Font::Advance(char32_t character) const
{
    return _faces->Lookup(character).advance;
}

GlyphBitmap Font::Rasterize(char32_t character, int pixelSize, float outline) const
{
    const Faces::Glyph& source = _faces->Lookup(character);
    FT_Glyph glyph = nullptr;
    // The size is state of the shared face, so it is set before each load. Width 0 means the same
    // as the height. Embedded bitmaps are refused because the stroker needs an outline.
    if (FT_Set_Pixel_Sizes(source.face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(source.face, source.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Get_Glyph(source.face->glyph, &glyph) != 0)
        return {};

    if (FT_Stroker stroker = nullptr; outline > 0 && FT_Stroker_New(_faces->library, &stroker) == 0) {
        // The radius is in 64ths of a pixel: an outline of 1.5 becomes 96.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border only, giving the letter's shape grown by the radius. The last
        // argument frees the old glyph as the pointer is replaced.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    GlyphBitmap result;
    // On success the pointer holds a bitmap glyph, which makes the cast below valid. On failure it
    // keeps the former glyph, so the one release at the end fits both cases.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(glyph);
        result = {
            drawn->left, drawn->top, static_cast<int>(drawn->bitmap.width), static_cast<int>(drawn->bitmap.rows), {}};
        for (int row = 0; row < result.height; ++row) {
            // Rows may be padded, so the pitch steps between them while only the width is copied,
            // leaving the coverage tightly packed.
            const unsigned char* pixels = drawn->bitmap.buffer + row * drawn->bitmap.pitch;
            result.coverage.insert(result.coverage.end(), pixels, pixels + result.width);
        }
    }
    FT_Done_Glyph(glyph);
    return result;
}

} // namespace Quorvale::Engine
