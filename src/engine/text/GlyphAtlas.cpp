/*
 * Draws the picture of a character the first time that Get is asked for it at some size and
 * outline, and finds it by key from then on. Get rasterizes the glyph, takes a cell from Allocate
 * and copies the coverage into the alpha of the newest page. Allocate fills that page in rows and
 * adds another when it is full. Trim drops entries and pages together, because the entries point
 * into the pages.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Engine {
namespace {

constexpr int PageSize = 1024;
constexpr int LargestPixelSize = 400;
constexpr std::size_t MostPages = 6;
constexpr int Gutter = 1;
constexpr float OutlineSteps = 4; // to a pixel

// White, with the glyphs' coverage in alpha: the device needs only that.
TexturePtr NewPage()
{
    TexturePtr page = Texture::Create(PageSize, PageSize, {255, 255, 255, 0});
    page->SetFormat(TextureFormat::Alpha8);
    return page;
}

std::uint8_t OutlineOf(float outlinePixels)
{
    // Quarter pixels: outlines of 1.5 and 1.6 both round to 6 and share one entry, which Get draws
    // at 6 / 4 = 1.5.
    return static_cast<std::uint8_t>(std::min(std::round(outlinePixels * OutlineSteps), 255.0f));
}

std::uint64_t KeyOf(char32_t character, int pixelSize, std::uint8_t outline)
{
    // For 'A' (65) at size 28 with outline 6, the upper half is 65 and the lower 28 * 256 + 6 =
    // 7174.
    return std::uint64_t{character} << 32 | static_cast<std::uint64_t>(pixelSize) << 8 | outline;
}

} // namespace

GlyphAtlas::GlyphAtlas()
{
    _pages.push_back(NewPage());
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t character, int pixelSize, float outlinePixels)
{
    const std::uint8_t outline = OutlineOf(outlinePixels);
    const auto [entry, isNew] = _glyphs.try_emplace(KeyOf(character, pixelSize, outline));
    Glyph& glyph = entry->second;
    // The entry stays in the map even when left blank, so a glyph that is too large or has no
    // coverage is not tried again.
    if (!isNew || pixelSize > LargestPixelSize)
        return glyph;

    const GlyphBitmap bitmap = Font::Default().Rasterize(character, pixelSize, outline / OutlineSteps);
    if (bitmap.coverage.empty() || std::max(bitmap.width, bitmap.height) + 2 * Gutter > PageSize)
        return glyph;

    const PixelRect cell = Allocate(bitmap.width + 2 * Gutter, bitmap.height + 2 * Gutter);
    glyph.page = _pages.back().get();
    Image& pixels = glyph.page->Pixels();
    auto coverage = bitmap.coverage.begin();
    // The bitmap starts with its top row and the page's y runs up, so the first row goes to the
    // highest y.
    for (int y = bitmap.height - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.width; ++x)
            pixels.At(cell.x + Gutter + x, cell.y + Gutter + y).a = *coverage++;
    }
    glyph.page->Apply(cell);

    const Vector2 size(cell.width, cell.height);
    const Vector2 corner(cell.x, cell.y);
    // With left 2, top 20 and height 24, the cell's lower left corner is at (1, -5) from the pen.
    const Vector2 offset(bitmap.left - Gutter, bitmap.top - bitmap.height - Gutter);
    glyph.area = Rect::FromMinMax(offset, offset + size);
    glyph.uv = Rect::FromMinMax(corner / float{PageSize}, (corner + size) / float{PageSize});
    return glyph;
}

bool GlyphAtlas::Has(char32_t character, int pixelSize, float outlinePixels) const
{
    return _glyphs.contains(KeyOf(character, pixelSize, OutlineOf(outlinePixels)));
}

void GlyphAtlas::Trim()
{
    if (_pages.size() <= MostPages)
        return;
    _glyphs.clear();
    // The shelf may stay as it is: Allocate resets it when it finds no page.
    _pages.clear();
}

PixelRect GlyphAtlas::Allocate(int width, int height)
{
    if (_shelf.width + width > PageSize)
        _shelf = {0, _shelf.y + _shelf.height, 0, 0};
    if (_pages.empty() || _shelf.y + height > PageSize) {
        _pages.push_back(NewPage());
        _shelf = {};
    }
    const PixelRect cell{_shelf.width, _shelf.y, width, height};
    _shelf.width += width;
    _shelf.height = std::max(_shelf.height, height);
    return cell;
}

} // namespace Quorvale::Engine
