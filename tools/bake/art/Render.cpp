/*
 * Draws a sprite's SVG through librsvg into a Picture. The longer Render draws a given view at a
 * given scale. The shorter one picks the view, calls the longer one, trims the result if the
 * sprite has no view of its own, and works out the pivot in the final frame. Errors from librsvg
 * pass through Check, which must follow each call before its result is used.
 */
#include "bake/art/Render.h"

#include "bake/art/ArtError.h"

#include <cmath>
#include <glm/common.hpp>
#include <librsvg/rsvg.h>
#include <memory>

namespace Quorvale::Bake {
namespace {

using SvgHandle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

void Check(GError* error, const Sprite& sprite)
{
    if (error == nullptr)
        return;
    // Copied first, because freeing the error frees its message too.
    const std::string message = error->message;
    g_error_free(error);
    throw ArtError("{}: sprite \"{}\": {}", sprite.file.string(), sprite.name, message);
}

SvgHandle Load(const Sprite& sprite, const Extent& view)
{
    const Point size = view.max - view.min;
    // With no aspect ratio to preserve, the view fills the whole viewport, even where rounding to
    // whole pixels has changed its proportions slightly.
    const std::string text = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="none" viewBox="{} {} {} {}">{}</svg>)",
        view.min.x, view.min.y, size.x, size.y, sprite.svg);
    GError* error = nullptr;
    SvgHandle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
                     g_object_unref);
    // On an error the handle is null, and this throws before anyone can use it.
    Check(error, sprite);
    return handle;
}

// Whole pixels that hold all of the drawing, with room for blur.
Extent GenerousView(const Sprite& sprite)
{
    constexpr double Margin = 12;
    // As large as the view box passed to Load, so the ink rectangle comes back in the sprite's own
    // units.
    const RsvgRectangle viewport{0, 0, 100, 100};
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(Load(sprite, {{0, 0}, {100, 100}}).get(), nullptr, &viewport, &ink, nullptr,
                                       &error);
    Check(error, sprite);
    const Point corner(ink.x, ink.y);
    // Rounds outwards in pixels, then returns to units. At scale 2, ink starting at 10.3 gives
    // (10.3 - 12) * 2 = -3.4, down to -4, so the view starts at -2.
    return {glm::floor((corner - Margin) * sprite.scale) / sprite.scale,
            glm::ceil((corner + Point(ink.width, ink.height) + Margin) * sprite.scale) / sprite.scale};
}

} // namespace

Picture Render(const Sprite& sprite, const Extent& view, double scale)
{
    // Rounding keeps a size such as 63.9999 from losing a pixel in the cut to int.
    const Point size = glm::round((view.max - view.min) * scale);
    Picture picture(int(size.x), int(size.y));
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    GError* error = nullptr;
    rsvg_handle_render_document(Load(sprite, view).get(), picture.Pen(), &viewport, &error);
    Check(error, sprite);
    // Finishes cairo's pending drawing before DrawnArea and others read the pixels directly.
    cairo_surface_flush(picture.Surface());
    return picture;
}

RenderedSprite Render(const Sprite& sprite)
{
    Extent view = sprite.view ? *sprite.view : GenerousView(sprite);
    Picture picture = Render(sprite, view, sprite.scale);
    const PixelRect drawn = picture.DrawnArea();
    if (drawn.width == 0)
        throw ArtError("{}: sprite \"{}\" draws nothing", sprite.file.string(), sprite.name);

    if (!sprite.view) {
        // Keeps one clear pixel around the drawing.
        picture = picture.Cut({drawn.x - 1, drawn.y - 1, drawn.width + 2, drawn.height + 2});
        // The view must follow the cut, or the pivot would be off: with drawn.x at 20 and scale 2,
        // the left edge moves by 9.5 units. The far corner comes from the size of the picture
        // after the cut.
        view.min += Point(drawn.x - 1, drawn.y - 1) / sprite.scale;
        view.max = view.min + Point(picture.Width(), picture.Height()) / sprite.scale;
    }
    Point pivot = sprite.pivot.value_or(Point(0.5));
    // An origin wins over a pivot. With neither, a sprite with its own view pivots at the centre,
    // and a trimmed one at the drawing's (0, 0).
    if (sprite.origin || (!sprite.view && !sprite.pivot)) {
        const Point origin = sprite.origin.value_or(Point(0));
        // SVG's y runs down and the pivot's runs up, hence max.y minus the origin. In a view from
        // (0, 0) to (40, 20), an origin of (10, 20) gives (0.25, 0).
        pivot = Point(origin.x - view.min.x, view.max.y - origin.y) / (view.max - view.min);
    }
    return {sprite.name, std::move(picture), pivot};
}

} // namespace Quorvale::Bake

#ifdef __SANITIZE_ADDRESS__
// Fontconfig, which librsvg starts, never frees its configuration.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so";
}
#endif

#ifdef __SANITIZE_THREAD__
// The sanitizer cannot see how these libraries synchronise. The last fills a cache, with the same value on any thread.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:librsvg-2.so\nrace:libcairo.so\nrace:libglib-2.0.so\nrace:std::ctype<char>::narrow";
}
#endif
