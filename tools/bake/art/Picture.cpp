/*
 * Wraps a cairo image for composing, cutting and scaling, and writes it as a PNG. Pixels stay
 * premultiplied in memory; Save works on a copy, which it turns to straight alpha, bleeds and
 * passes to libpng. Fitted builds on Trimmed, which finds the drawn area, cuts it out and scales
 * it. A libpng error jumps back into WritePng, which returns false, and Save turns that into an
 * ArtError.
 */
#include "bake/art/Picture.h"

#include "bake/art/ArtError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>
#include <span>
#include <string>
#include <vector>

namespace Quorvale::Bake {
namespace {

using Rgba = std::array<uint8_t, 4>;

// In steps across or down. Transparent pixels farther from the drawing keep the zero colour.
constexpr int BleedDistance = 4;

Rgba Unpremultiply(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    // Also keeps the division below from dividing by zero.
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        const uint32_t value = (argb >> shift) & 255;
        // Half of alpha is added to round to the nearest: 64 at alpha 128 gives 16384 / 128 = 128.
        // The min holds a channel that is larger than its alpha at 255.
        return uint8_t(alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), uint8_t(alpha)};
}

// Hands each transparent pixel the colour of the nearest drawn one, sweeping down and back up.
void Bleed(std::span<Rgba> pixels, size_t width)
{
    std::vector<uint8_t> distance(pixels.size());
    // One more than the limit means not reached. A pixel at distance 4 cannot pass its colour on,
    // because 4 + 1 is not less than 5.
    for (size_t i = 0; i < pixels.size(); ++i)
        distance[i] = pixels[i][3] != 0 ? 0 : BleedDistance + 1;

    const auto take = [&](size_t to, size_t from) {
        if (distance[from] + 1 < distance[to]) {
            distance[to] = distance[from] + 1;
            // Alpha stays 0, so the picture looks the same and only filtering sees the colour.
            pixels[to] = {pixels[from][0], pixels[from][1], pixels[from][2], 0};
        }
    };
    for (size_t i = 1; i < pixels.size(); ++i) {
        take(i, i - 1);
        if (i >= width)
            take(i, i - width);
    }
    // Starts at the last pixel but one, as the last has nothing after it. There must be at least
    // one pixel, or size() - 1 would wrap around.
    for (size_t i = pixels.size() - 1; i-- > 0;) {
        take(i, i + 1);
        if (i + width < pixels.size())
            take(i, i + width);
    }
}

// libpng does not allow an error handler to return. The text is copied into WritePng's `problem`,
// which was registered as the error pointer, before the jump leaves libpng's frames.
[[noreturn]] void ReportPngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Flat fills and bled edges repeat whole runs of pixels, which deflate finds best unfiltered: the adaptive
// filters made these pictures 8% larger and took four times as long. The same zlib makes the same bytes
// every time.
bool WritePng(std::FILE* stream, std::span<const Rgba> pixels, int width, Compression compression, std::string& problem)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, ReportPngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, out of its own frames only.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Reached when either struct could not be made, which this call accepts as null, or after
        // an error in a call below. Neither pointer changes between setjmp and a jump, so both
        // still hold their values.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // From here on the locals must stay plain values: a jump back would skip the destructors of
    // anything else.
    const int height = int(pixels.size() / size_t(width));
    png_init_io(png, stream);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, compression == Compression::Smallest ? 9 : 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.data() + size_t(y) * size_t(width)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

Picture::Picture(int width, int height)
    : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      _pen(cairo_create(_surface.get()), cairo_destroy)
{
    // cairo returns an error object instead of null, and a pen made on a failed surface carries
    // that surface's error, so one status covers both.
    if (width <= 0 || height <= 0 || cairo_status(_pen.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("a picture cannot be {} by {} pixels", width, height);
}

void Picture::Draw(const Picture& other, double x, double y, cairo_operator_t blend)
{
    // Saving and restoring keeps the operator and source from leaking into later drawing. The
    // pen's current transform still applies, which DrawScaled relies on.
    cairo_save(Pen());
    cairo_set_operator(Pen(), blend);
    cairo_set_source_surface(Pen(), other.Surface(), x, y);
    cairo_paint(Pen());
    cairo_restore(Pen());
}

void Picture::DrawScaled(const Picture& other, double x, double y, double scale)
{
    cairo_save(Pen());
    // Moving before scaling keeps x and y in this picture's own units.
    cairo_translate(Pen(), x, y);
    cairo_scale(Pen(), scale, scale);
    Draw(other, 0, 0);
    cairo_restore(Pen());
}

Picture Picture::Cut(PixelRect rect) const
{
    // Whatever part of the rectangle lies outside this picture comes out transparent.
    Picture piece(rect.width, rect.height);
    piece.Draw(*this, -rect.x, -rect.y);
    return piece;
}

Picture Picture::Trimmed(double side) const
{
    const PixelRect drawn = DrawnArea();
    // Something must be drawn, since this divides by the longer side.
    const double scale = side / std::max(drawn.width, drawn.height);
    // Leaves at least one clear pixel on every side, also after the cut to integers: a 100 by 50
    // area with a side of 40 gives 43 by 23.
    Picture trimmed(int(drawn.width * scale) + 3, int(drawn.height * scale) + 3);
    trimmed.DrawScaled(Cut(drawn), 1, 1, scale);
    return trimmed;
}

Picture Picture::Fitted(int square, double side) const
{
    const Picture trimmed = Trimmed(side);
    Picture fitted(square, square);
    // Whole offsets avoid resampling. In a square of 64, a width of 43 leaves 10.5, so 11 pixels
    // go left and 10 right.
    fitted.Draw(trimmed, std::ceil((square - trimmed.Width()) / 2.0), std::ceil((square - trimmed.Height()) / 2.0));
    return fitted;
}

uint32_t Picture::Pixel(int x, int y) const
{
    // Counts rows by width alone, which works because ARGB32 rows have no padding. The coordinates
    // are not checked.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Surface()))[y * Width() + x];
}

std::span<uint32_t> Picture::Pixels()
{
    return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Surface())), size_t(Width()) * size_t(Height())};
}

PixelRect Picture::DrawnArea() const
{
    const int width = Width(), height = Height();
    // Right and bottom are one past the last drawn pixel, so right stays 0 only if nothing is
    // drawn.
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
    return right == 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
}

void Picture::Save(const std::filesystem::path& file, Compression compression) const
{
    const std::span source(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Surface())),
                           size_t(Width()) * size_t(Height()));
    std::vector<Rgba> pixels(source.size());
    std::ranges::transform(source, pixels.begin(), Unpremultiply);
    // Must follow the conversion: premultiplied edge colours are darkened by their alpha and would
    // bleed dark.
    Bleed(pixels, size_t(Width()));

    std::filesystem::create_directories(file.parent_path());
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(std::fopen(file.c_str(), "wb"), &std::fclose);
    // Stands when the file cannot be opened or flushed; libpng replaces it with its own message.
    // The flush is checked because closing the stream later would drop a late write error, such as
    // a full disk.
    std::string problem = "cannot be written";
    if (!stream || !WritePng(stream.get(), pixels, Width(), compression, problem) || std::fflush(stream.get()) != 0)
        throw ArtError("{}: {}", file.string(), problem);
}

} // namespace Quorvale::Bake
