#include "bake/art/ArtSteps.h"

#include "bake/art/ArtError.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/art/Render.h"

#include <array>

namespace Quorvale::Bake {

// What a home screen asks for: the plain icon with its own rounded corners, one drawn to the edges with everything
// that matters inside the middle circle for screens that cut their own shape, and that one again without
// transparency for the phones that fill transparency with black.
void BakeWebIcons(const Context& context)
{
    struct Size {
        std::string_view sprite;
        int pixels;
        std::string_view file;
    };
    constexpr std::array Sizes = {
        Size{"Icon", 192, "icon-192.png"},
        Size{"Icon", 512, "icon-512.png"},
        Size{"Maskable", 512, "icon-maskable-512.png"},
        Size{"Maskable", 180, "apple-touch-icon.png"},
    };
    const Path file = context.content / "art/web/Icon.svg";
    DrawingLibrary library(context.content / "art");
    for (const Size& size : Sizes) {
        const Sprite sprite = library.ReadSprite(file, std::string(size.sprite), {});
        if (!sprite.view)
            throw ArtError("{}: sprite \"{}\" needs a size", file.string(), sprite.name);
        const double scale = size.pixels / (sprite.view->max.x - sprite.view->min.x);
        Render(sprite, *sprite.view, scale).Save(context.icons / size.file);
    }
}

} // namespace Quorvale::Bake
