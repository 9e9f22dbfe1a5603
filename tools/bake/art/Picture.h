#pragma once

#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Quorvale::Bake {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0; // from the top left
};

// Pictures that players download are worth the time it takes to make them small; sheets are only looked at here.
enum class Compression { Smallest, Quick };

// A cairo image and the pen that draws on it. Starts transparent.
class Picture final {
public:
    Picture(int width, int height);

    int Width() const { return cairo_image_surface_get_width(_surface.get()); }
    int Height() const { return cairo_image_surface_get_height(_surface.get()); }
    cairo_surface_t* Surface() const { return _surface.get(); }
    cairo_t* Pen() { return _pen.get(); }

    void Draw(const Picture& other, double x, double y, cairo_operator_t blend = CAIRO_OPERATOR_OVER);
    void DrawScaled(const Picture& other, double x, double y, double scale);
    Picture Cut(PixelRect rect) const;
    // What is drawn, scaled so that its longer side is `side` pixels.
    Picture Trimmed(double side) const;
    // The same in the middle of a square.
    Picture Fitted(int square, double side) const;

    // Premultiplied ARGB.
    uint32_t Pixel(int x, int y) const;
    // For writing whole rows; cairo must not be drawing.
    std::span<uint32_t> Pixels();
    // Empty when nothing is drawn.
    PixelRect DrawnArea() const;

    // Straight alpha, with colours bled under the transparent pixels so that filtering shows no halo.
    void Save(const std::filesystem::path& file, Compression compression = Compression::Smallest) const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> _surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> _pen;
};

} // namespace Quorvale::Bake
