#include "bake/art/AtlasWriter.h"

#include "bake/art/ArtError.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

namespace Quorvale::Bake {
namespace {

constexpr int Padding = 4;
constexpr int LargestSide = 4096;

struct Packing {
    std::vector<PixelRect> places;
    int width = 0, height = 0;
};

// Shelves, the tallest sprites first.
Packing PackInto(std::span<const RenderedSprite> sprites, int width)
{
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return sprites[i].picture.Height(); });

    Packing packing{std::vector<PixelRect>(sprites.size()), width, 0};
    int x = 0, y = 0;
    for (const size_t i : order) {
        const Picture& picture = sprites[i].picture;
        if (x + picture.Width() + 2 * Padding > width) {
            x = 0;
            y = packing.height;
        }
        packing.places[i] = {x + Padding, y + Padding, picture.Width(), picture.Height()};
        x += picture.Width() + 2 * Padding;
        packing.width = std::max(packing.width, x);
        packing.height = std::max(packing.height, y + picture.Height() + 2 * Padding);
    }
    return packing;
}

// The outermost pixels are repeated outwards, so that a sprite that fills its frame keeps a hard edge.
void DrawWithApron(Picture& atlas, const Picture& picture, const PixelRect& place)
{
    constexpr int Apron = 2;
    cairo_t* pen = atlas.Pen();
    cairo_set_source_surface(pen, picture.Surface(), place.x, place.y);
    cairo_pattern_set_extend(cairo_get_source(pen), CAIRO_EXTEND_PAD);
    cairo_rectangle(pen, place.x - Apron, place.y - Apron, place.width + 2 * Apron, place.height + 2 * Apron);
    cairo_fill(pen);
}

} // namespace

void SaveAtlas(std::span<const RenderedSprite> sprites, double pixelsPerUnit, const NineSliceBorders& borders,
               const std::filesystem::path& image)
{
    Packing packing = PackInto(sprites, 128);
    for (int width = 256; width <= LargestSide && (packing.height > packing.width || packing.width >= width);
         width *= 2)
        packing = PackInto(sprites, width);
    if (std::max(packing.width, packing.height) > LargestSide)
        throw ArtError("{}: the sprites do not fit {} pixels square", image.filename().string(), LargestSide);

    Picture atlas(packing.width, std::max(packing.height, 1));
    nlohmann::json table = nlohmann::json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const RenderedSprite& sprite = sprites[i];
        const PixelRect& place = packing.places[i];
        DrawWithApron(atlas, sprite.picture, place);
        const auto border = borders.find(sprite.name);
        table[sprite.name] = {
            {"rect", {place.x, place.y, place.width, place.height}},
            {"pivot", {std::round(sprite.pivot.x * 1e4) / 1e4, std::round(sprite.pivot.y * 1e4) / 1e4}},
            {"border", border == borders.end() ? std::array<int, 4>{} : border->second}};
    }
    atlas.Save(image);

    const auto description = std::filesystem::path(image).replace_extension(".json");
    if (!(std::ofstream(description) << nlohmann::json{{"pixelsPerUnit", pixelsPerUnit},
                                                       {"size", {atlas.Width(), atlas.Height()}},
                                                       {"sprites", table}}
                                     << '\n'
                                     << std::flush))
        throw ArtError("{}: cannot be written", description.string());
}

std::map<std::string, Picture> LoadAtlas(const std::filesystem::path& image)
{
    const std::shared_ptr<cairo_surface_t> atlas(cairo_image_surface_create_from_png(image.c_str()),
                                                 cairo_surface_destroy);
    std::ifstream description(std::filesystem::path(image).replace_extension(".json"));
    if (!description || cairo_surface_status(atlas.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("{}: cannot be read", image.string());

    const auto index = nlohmann::json::parse(description);
    std::map<std::string, Picture> pictures;
    for (const auto& [name, sprite] : index.at("sprites").items()) {
        const auto [x, y, width, height] = sprite.at("rect").get<std::array<int, 4>>();
        cairo_t* pen = pictures.try_emplace(name, width, height).first->second.Pen();
        cairo_set_source_surface(pen, atlas.get(), -x, -y);
        cairo_paint(pen);
    }
    return pictures;
}

} // namespace Quorvale::Bake
