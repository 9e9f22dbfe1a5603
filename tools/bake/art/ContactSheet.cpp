/*
 * Lays rendered sprites out in rows on one picture of fixed width, with their names under them,
 * and saves it. Arrange measures everything first, as the sheet's height is known only then;
 * drawing goes over the same places by index. Both passes must use the same font and FittingScale,
 * or the pictures would not fit their places.
 */
#include "bake/art/ContactSheet.h"

#include <algorithm>
#include <vector>

namespace Quorvale::Bake {
namespace {

constexpr int SheetWidth = 1600;
constexpr int Gap = 8;
constexpr int LabelHeight = 14;

void ChooseFont(cairo_t* pen)
{
    cairo_select_font_face(pen, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pen, 11);
}

// Shrinks a picture wider than the sheet without its margins, 1584 pixels, and never enlarges one:
// 3168 gives 0.5, 400 gives 1.
double FittingScale(const Picture& picture)
{
    return std::min(1.0, double(SheetWidth - 2 * Gap) / picture.Width());
}

// The place of each sprite with its label, in rows.
std::vector<PixelRect> Arrange(std::span<const RenderedSprite> sprites)
{
    // Cairo measures text only through a context, so a picture of one pixel lends its own.
    Picture scratch(1, 1);
    ChooseFont(scratch.Pen());
    std::vector<PixelRect> places;
    int x = Gap, y = Gap, rowHeight = 0;
    for (const RenderedSprite& sprite : sprites) {
        cairo_text_extents_t label;
        cairo_text_extents(scratch.Pen(), sprite.name.c_str(), &label);
        const double scale = FittingScale(sprite.picture);
        const int width = int(std::max(sprite.picture.Width() * scale, label.x_advance));
        const int height = int(sprite.picture.Height() * scale) + LabelHeight;
        // A picture of the full 1584 pixels still fits a fresh row, as 8 + 1584 + 8 is not more
        // than 1600.
        if (x + width + Gap > SheetWidth) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        places.push_back({x, y, width, height});
        x += width + Gap;
        rowHeight = std::max(rowHeight, height);
    }
    return places;
}

} // namespace

void SaveContactSheet(std::span<const RenderedSprite> sprites, const std::filesystem::path& file)
{
    const auto places = Arrange(sprites);
    int bottom = 0;
    for (const PixelRect& place : places)
        bottom = std::max(bottom, place.y + place.height);

    Picture sheet(SheetWidth, bottom + Gap);
    cairo_t* pen = sheet.Pen();
    cairo_set_source_rgb(pen, 0.47, 0.53, 0.58);
    cairo_paint(pen);
    ChooseFont(pen);
    cairo_set_source_rgb(pen, 1, 1, 1);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const PixelRect& place = places[i];
        sheet.DrawScaled(sprites[i].picture, place.x, place.y, FittingScale(sprites[i].picture));
        // Text stands on its baseline; the 2 pixels below it are for letters that reach lower.
        cairo_move_to(pen, place.x, place.y + place.height - 2);
        cairo_show_text(pen, sprites[i].name.c_str());
    }
    sheet.Save(file, Compression::Quick);
}

} // namespace Quorvale::Bake
