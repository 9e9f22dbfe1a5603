/*
 * Turns a finished Land into a PNG for people to look at. DrawOverview first builds a table of one
 * colour per ItemId, then walks the cells from the top row down and appends one pixel for each,
 * and finally hands the whole buffer to libpng. The land is only read, so drawing can't change
 * what is written to the templates.
 */
#include "bake/worlds/Overview.h"

#include "bake/worlds/Noise.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"

#include <png.h>

#include <stdexcept>

namespace Quorvale::Bake {
namespace {

// The buffer goes to libpng as PNG_FORMAT_RGB, so these must stay three bytes in this order,
// without padding.
struct Pixel {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr Pixel Water{52, 120, 200};
constexpr Pixel Lava{250, 110, 30};

Pixel Blend(Pixel from, Pixel to, float share)
{
    const auto channel = [&](float a, float b) { return static_cast<std::uint8_t>(Mix(a, b, share)); };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

Pixel Background(int y)
{
    const auto row = static_cast<float>(y);
    if (y >= Land::DaylightBottom)
        return Blend({200, 228, 245}, {110, 165, 230}, Ramp(row, 900, Land::Height));
    return Blend({30, 28, 40}, {70, 24, 20}, Ramp(row, 200, 60));
}

// The colours of the game's map, but for the kinds that have none of their own there.
std::vector<Pixel> MapColours()
{
    std::vector<Pixel> colours;
    // Void is included, so that the table can be indexed by the id itself.
    for (int id = 0; id <= static_cast<int>(ItemId::Void); ++id) {
        const Color32 colour = TileSettingsSet::GetTileSettings(static_cast<ItemId>(id)).GetColor();
        const bool isDecoration = id >= static_cast<int>(ItemId::SnowGroundDecos1x1_1);
        colours.push_back(isDecoration ? Pixel{104, 98, 96} : Pixel{colour.r, colour.g, colour.b});
    }
    // These overrides come after the loop because they write into entries that must already exist.
    colours[static_cast<int>(ItemId::SnowGrassBlock)] = colours[static_cast<int>(ItemId::Snow)];
    colours[static_cast<int>(ItemId::Bedrock)] = {20, 18, 24};
    return colours;
}

} // namespace

void DrawOverview(const Land& land, const std::filesystem::path& file)
{
    const std::vector<Pixel> colours = MapColours();
    std::vector<Pixel> pixels;
    pixels.reserve(Land::Width * Land::Height);
    // An image starts with its top row, while y grows upwards.
    for (int y = Land::Height - 1; y >= 0; --y) {
        const Pixel background = Background(y);
        for (const Cell& cell : std::span(&land.At(0, y), Land::Width)) {
            // The first match wins: a block hides liquid, liquid hides the wall, and only a cell
            // with none of them shows the background.
            if (!cell.IsEmpty())
                pixels.push_back(colours[static_cast<int>(cell.tile)]);
            else if (!cell.IsDry())
                pixels.push_back(cell.liquid == LiquidType::Lava ? Lava : Water);
            else if (cell.wall != ItemId::Air)
                pixels.push_back(Blend(colours[static_cast<int>(cell.wall)], {20, 18, 28}, 0.3f));
            else
                pixels.push_back(background);
        }
    }

    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = Land::Width,
                    .height = Land::Height,
                    .format = PNG_FORMAT_RGB,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // A row stride of 0 tells libpng that the rows follow each other without gaps.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
}

} // namespace Quorvale::Bake
