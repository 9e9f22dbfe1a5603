#include "bake/art/AtlasWriter.h"

#include "bake/art/ArtError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvale::Bake {
namespace {

constexpr int Padding = 4;
constexpr int LargestSide = 4096;
constexpr int WidthStep = 128;

struct Packing {
    std::vector<PixelRect> places;
    int width = 0, height = 0;
    bool fits = true; // whether every sprite is as narrow as the width asked for
};

// On a skyline, the tallest sprites first: each goes where its top is lowest, the leftmost of those places. A sprite
// takes its padding round it, so that neighbours stay apart in the smaller levels too.
Packing PackInto(std::span<const RenderedSprite> sprites, int width)
{
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return sprites[i].picture.Height(); });

    struct Step {
        int x, y; // the skyline is at y from x to the next step's x
    };
    std::vector<Step> skyline{{0, 0}, {width, 0}};
    Packing packing{std::vector<PixelRect>(sprites.size())};
    for (const size_t i : order) {
        const Picture& picture = sprites[i].picture;
        const int w = picture.Width() + 2 * Padding, h = picture.Height() + 2 * Padding;
        if (w > width) {
            packing.fits = false;
            return packing;
        }
        int bestX = 0, bestY = std::numeric_limits<int>::max();
        for (size_t step = 0; step + 1 < skyline.size() && skyline[step].x + w <= width; ++step) {
            int top = 0;
            for (size_t under = step; under + 1 < skyline.size() && skyline[under].x < skyline[step].x + w; ++under)
                top = std::max(top, skyline[under].y);
            if (top < bestY) {
                bestX = skyline[step].x;
                bestY = top;
            }
        }
        packing.places[i] = {bestX + Padding, bestY + Padding, picture.Width(), picture.Height()};
        packing.width = std::max(packing.width, bestX + w);
        packing.height = std::max(packing.height, bestY + h);

        // The sprite's top replaces the skyline under it; the step that it ends on goes on at its old height.
        const int right = bestX + w;
        int after = 0;
        for (const Step& step : skyline)
            if (step.x <= right)
                after = step.y;
        std::erase_if(skyline, [&](const Step& step) { return step.x >= bestX && step.x <= right; });
        const auto at = std::ranges::find_if(skyline, [&](const Step& step) { return step.x > right; });
        skyline.insert(skyline.insert(at, {right, after}), {bestX, bestY + h});
        std::erase_if(skyline, [&, previous = -1](const Step& step) mutable {
            return std::exchange(previous, step.y) == step.y && step.x != width;
        });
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

// Whether the middle of a nine-slice sprite is empty, so that the game need not draw it. So are the pixels round it
// that filtering reads, a texel of each level, and the rest of the compressed picture's blocks of 4 x 4 that hold
// those, so that they come out empty too.
bool HasEmptyMiddle(const Picture& picture, const std::array<int, 4>& border, int levels)
{
    const auto [left, bottom, right, top] = border;
    if (left + right >= picture.Width() || bottom + top >= picture.Height())
        return false;
    const int reach = 4 << (levels - 1);
    const int x0 = std::max(left - reach, 0), x1 = std::min(picture.Width() - right + reach, picture.Width());
    const int y0 = std::max(top - reach, 0), y1 = std::min(picture.Height() - bottom + reach, picture.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (picture.Pixel(x, y) >> 24 != 0)
                return false;
    return true;
}

// Of a sprite's pixels, those that the device draws as empty (or as opaque to the last pixel) however it samples them:
// every pixel within `reach` is so, as filtering reads the pixels round it at each level and the compressed picture's
// blocks mix those that they hold. The pixels round the sprite count as empty.
class SureMask final {
public:
    SureMask(const Picture& picture, bool opaque, int reach)
        : _width(picture.Width()), _height(picture.Height()), _cells(size_t(_width) * _height)
    {
        const uint32_t wanted = opaque ? 0xff : 0;
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                _cells[Index(x, y)] = picture.Pixel(x, y) >> 24 == wanted;
        Erode(reach, opaque, {1, 0});
        Erode(reach, opaque, {0, 1});
    }

    bool At(int x, int y) const { return _cells[Index(x, y)] != 0; }

    // The largest rectangle of them, from the row-by-row heights of their columns.
    PixelRect LargestRectangle() const
    {
        PixelRect best;
        std::vector<int> heights(size_t(_width) + 1, 0);
        std::vector<int> rising;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x)
                heights[x] = At(x, y) ? heights[x] + 1 : 0;
            rising.clear();
            for (int x = 0; x <= _width; ++x) {
                while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                    const int height = heights[rising.back()];
                    rising.pop_back();
                    const int left = rising.empty() ? 0 : rising.back() + 1;
                    if (int64_t(height) * (x - left) > int64_t(best.width) * best.height)
                        best = {left, y - height + 1, x - left, height};
                }
                rising.push_back(x);
            }
        }
        return best;
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * _width + x; }

    // A pixel stays only where every pixel within `reach` along the step is so, counted as a running sum of those that
    // are not; the pixels outside the sprite are not opaque.
    void Erode(int reach, bool opaque, std::array<int, 2> step)
    {
        const int length = step[0] != 0 ? _width : _height, lines = step[0] != 0 ? _height : _width;
        std::vector<int> notSo(size_t(length) + 2 * reach + 1);
        for (int line = 0; line < lines; ++line) {
            const auto at = [&](int along) -> char& {
                return _cells[step[0] != 0 ? Index(along, line) : Index(line, along)];
            };
            // notSo[i] counts those before the i-th of the line stretched by `reach` at each end.
            for (int i = 0; i < length + 2 * reach; ++i) {
                const int along = i - reach;
                const bool so = along >= 0 && along < length ? at(along) != 0 : !opaque;
                notSo[i + 1] = notSo[i] + (so ? 0 : 1);
            }
            for (int along = 0; along < length; ++along)
                at(along) = notSo[along + 2 * reach + 1] == notSo[along];
        }
    }

    int _width, _height;
    std::vector<char> _cells;
};

// A part worth leaving out of drawing, or of drawing under it, holds at least a quarter of the sprite.
constexpr int64_t WorthOneIn = 4;

// As insets from the sides, in the order of a border: left, bottom, right, top.
nlohmann::json Insets(const PixelRect& rect, const Picture& picture)
{
    return {rect.x, picture.Height() - rect.y - rect.height, picture.Width() - rect.x - rect.width, rect.y};
}

// The parts of a sprite that the game need not draw, or that hide what lies under them: nothing shows inside `empty`,
// and `opaque` is opaque to its last pixel.
void DescribeCover(const Picture& picture, int levels, nlohmann::json& entry)
{
    const int reach = (4 << (levels - 1)) + 1;
    const int64_t area = int64_t(picture.Width()) * picture.Height();
    if (const PixelRect hole = SureMask(picture, false, reach).LargestRectangle();
        int64_t(hole.width) * hole.height * WorthOneIn >= area)
        entry["empty"] = Insets(hole, picture);
    if (const PixelRect solid = SureMask(picture, true, reach).LargestRectangle();
        int64_t(solid.width) * solid.height * WorthOneIn >= area)
        entry["opaque"] = Insets(solid, picture);
}

} // namespace

int LevelsOfAtlas(std::string_view name)
{
    // The murals (Murals and the atlases of its places, MuralsSand) lie over the tiles, at the tiles' size. The
    // interface and the items' icons in it are drawn at their size on a phone and at no less than half of it on a
    // small window, which their first level shows as well. Other sprites are drawn smaller, at a distance.
    constexpr std::string_view DrawnAtTheirSize[] = {"Murals", "Ui", "Items"};
    const auto isDrawnAtItsSize = [&](std::string_view start) {
        return name.starts_with(start) &&
               (name.size() == start.size() || std::isupper(static_cast<unsigned char>(name[start.size()])));
    };
    return std::ranges::any_of(DrawnAtTheirSize, isDrawnAtItsSize) ? 1 : 3;
}

void SaveAtlas(std::span<const RenderedSprite> sprites, double pixelsPerUnit, const NineSliceBorders& borders,
               const std::filesystem::path& image)
{
    // Of the widths that hold them, the one that wastes the fewest pixels.
    std::optional<Packing> packing;
    for (int width = WidthStep; width <= LargestSide; width += WidthStep) {
        Packing tried = PackInto(sprites, width);
        const auto area = [](const Packing& it) { return int64_t(it.width) * std::max(it.height, 1); };
        if (tried.fits && tried.height <= LargestSide && (!packing || area(tried) < area(*packing)))
            packing = std::move(tried);
    }
    if (!packing)
        throw ArtError("{}: the sprites do not fit {} pixels square", image.filename().string(), LargestSide);

    Picture atlas(packing->width, std::max(packing->height, 1));
    const int levels = LevelsOfAtlas(image.stem().string());
    nlohmann::json table = nlohmann::json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const RenderedSprite& sprite = sprites[i];
        const PixelRect& place = packing->places[i];
        DrawWithApron(atlas, sprite.picture, place);
        const auto border = borders.find(sprite.name);
        const std::array<int, 4> sides = border == borders.end() ? std::array<int, 4>{} : border->second;
        table[sprite.name] = {
            {"rect", {place.x, place.y, place.width, place.height}},
            {"pivot", {std::round(sprite.pivot.x * 1e4) / 1e4, std::round(sprite.pivot.y * 1e4) / 1e4}},
            {"border", sides}};
        if (sides != std::array<int, 4>{} && HasEmptyMiddle(sprite.picture, sides, levels))
            table[sprite.name]["hollow"] = true;
        DescribeCover(sprite.picture, levels, table[sprite.name]);
    }
    atlas.Save(image);

    const auto description = std::filesystem::path(image).replace_extension(".json");
    if (!(std::ofstream(description) << nlohmann::json{{"pixelsPerUnit", pixelsPerUnit},
                                                       {"levels", levels},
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
