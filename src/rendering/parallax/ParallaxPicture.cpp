#include "rendering/parallax/ParallaxPicture.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBatch.h"
#include "rendering/parallax/GroundLine.h"

#include <algorithm>
#include <limits>

namespace Quorvale {
namespace {

constexpr int StripWidth = 16; // pixels of the picture
// What a strip's two triangles cost a software rasteriser, in pixels of the picture filled: a frame's worth of narrow
// strips takes the main thread longer than the pixels that fewer, wider ones add.
constexpr float StripCost = 768;

// Each edge is worked out once, so that neighbouring strips meet without a gap or an overlap.
float EdgeOf(const Rect& area, float share)
{
    return share == 1 ? area.x + area.width : area.x + share * area.width;
}

} // namespace

ParallaxPicture::ParallaxPicture(const std::string& name)
    : _texture(Engine::Texture::Load("Art/Backgrounds/" + name + ".png"))
{
    if (!_texture || !Engine::Graphics::Device().ProducesPixels())
        return;

    _texture->Read([this](const Engine::Image& image) { FindStrips(image); });
}

void ParallaxPicture::FindStrips(const Engine::Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return;
    const auto height = static_cast<float>(image.height);
    const auto width = static_cast<float>(image.width);
    _strips.clear();
    _solid = 1;
    for (int left = 0; left < image.width; left += StripWidth) {
        const int right = std::min(left + StripWidth, image.width);
        // Filtering reads a pixel on either side of the strip, and smears each boundary by a row.
        const int first = std::max(left - 1, 0);
        const int last = std::min(right, image.width - 1);
        const auto rowIsAll = [&](int y, std::uint8_t alpha) {
            return std::ranges::all_of(std::span(&image.At(first, y), &image.At(last, y) + 1),
                                       [=](Color32 pixel) { return pixel.a == alpha; });
        };
        int solid = 0;
        while (solid < image.height && rowIsAll(solid, 255))
            ++solid;
        int used = image.height;
        while (used > 0 && rowIsAll(used - 1, 0))
            --used;

        const Strip strip{static_cast<float>(left) / width,
                          right == image.width ? 1 : static_cast<float>(right) / width,
                          solid == image.height ? 1 : static_cast<float>(std::max(solid - 1, 0)) / height,
                          std::min(static_cast<float>(used + 1) / height, 1.0f)};
        _solid = std::min(_solid, strip.solid);
        if (!_strips.empty() && _strips.back().solid == strip.solid && _strips.back().used == strip.used)
            _strips.back().right = strip.right;
        else
            _strips.push_back(strip);
    }
    JoinStrips(width * height);
}

// The strips are split where that costs the least: a strip costs as much as so many pixels, and a wider one adds the
// empty pixels up to its highest top and, behind it, those that the layers behind no longer leave out down to its
// lowest solid part. Of all pixels that it adds, none shows: an opaque pixel looks the same blended, and an empty one
// blends to nothing. A picture has a few hundred strips at most, so that the best split is found at once.
void ParallaxPicture::JoinStrips(float picturePixels)
{
    const size_t count = _strips.size();
    // Of the strips before each, the least cost, and where the last of their joined strips begins.
    std::vector<float> least(count + 1, 0);
    std::vector<size_t> start(count + 1, 0);
    for (size_t end = 1; end <= count; ++end) {
        least[end] = std::numeric_limits<float>::max();
        float used = 0, solid = 1, width = 0, usedArea = 0, solidArea = 0;
        for (size_t first = end; first-- > 0;) {
            const Strip& strip = _strips[first];
            const float each = strip.right - strip.left;
            used = std::max(used, strip.used);
            solid = std::min(solid, strip.solid);
            width += each;
            usedArea += each * strip.used;
            solidArea += each * strip.solid;
            const float added = (width * used - usedArea + solidArea - width * solid) * picturePixels;
            if (added > least[end])
                break;
            if (least[first] + StripCost + added < least[end]) {
                least[end] = least[first] + StripCost + added;
                start[end] = first;
            }
        }
    }
    std::vector<Strip> joined;
    for (size_t end = count; end > 0; end = start[end]) {
        const auto from = _strips.begin() + static_cast<std::ptrdiff_t>(start[end]);
        const auto to = _strips.begin() + static_cast<std::ptrdiff_t>(end);
        joined.push_back({from->left, std::prev(to)->right,
                          std::ranges::min(std::ranges::subrange(from, to), {}, &Strip::solid).solid,
                          std::ranges::max(std::ranges::subrange(from, to), {}, &Strip::used).used});
    }
    std::ranges::reverse(joined);
    _strips = std::move(joined);
}

float ParallaxPicture::SolidTopOver(const Rect& area, float left, float right) const
{
    float top = std::numeric_limits<float>::max();
    // The strips run from left to right: it is asked for each strip of the layers behind, every frame.
    auto strip =
        std::ranges::partition_point(_strips, [&](const Strip& each) { return EdgeOf(area, each.right) < left; });
    for (; strip != _strips.end() && EdgeOf(area, strip->left) <= right; ++strip)
        top = std::min(top, area.y + strip->solid * area.height);
    return top == std::numeric_limits<float>::max() ? std::numeric_limits<float>::lowest() : top;
}

float ParallaxPicture::SolidTopMost(const Rect& area) const
{
    if (_strips.empty())
        return std::numeric_limits<float>::lowest();
    return area.y + std::ranges::max(_strips, {}, &Strip::solid).solid * area.height;
}

void ParallaxPicture::Draw(Engine::QuadBatch& batch, const Rect& area, float floor, Color32 tint, Part part,
                           const Cover* cover) const
{
    if (!_texture || tint.a == 0)
        return;
    if (batch.IsOutside(area.Min(), area.Max()))
        return;
    const auto x = [&](float share) { return EdgeOf(area, share); };
    const auto y = [&](float share) { return area.y + share * area.height; };
    const auto fromOver = [&](float stripFloor) { return (std::max(stripFloor, area.y) - area.y) / area.height; };
    const float fromFloor = fromOver(floor);
    for (const Strip& strip : _strips) {
        const float left = x(strip.left);
        const float right = x(strip.right);
        // The cover only raises the floor: what the floor alone leaves out or puts out of view needs no asking.
        if (fromFloor >= strip.used || batch.IsOutside({left, y(fromFloor)}, {right, y(strip.used)}))
            continue;
        const float from = cover ? fromOver(std::max(floor, cover->Below(left, right))) : fromFloor;
        const float split = std::max(from, strip.solid);
        const float lower = part == Part::Rest ? split : from;
        const float upper = part == Part::Solid ? std::min(split, strip.used) : strip.used;
        if (lower >= upper)
            continue;
        const Vector2 min{left, y(lower)};
        const Vector2 max{right, y(upper)};
        batch.Draw(_texture.get(), {Engine::Vertex{min, {strip.left, lower}, tint},
                                    Engine::Vertex{{min.x, max.y}, {strip.left, upper}, tint},
                                    Engine::Vertex{max, {strip.right, upper}, tint},
                                    Engine::Vertex{{max.x, min.y}, {strip.right, lower}, tint}});
    }
}

void ParallaxPicture::DrawFoot(Engine::QuadBatch& batch, const Rect& area, Color32 tint, const GroundLine* ground) const
{
    if (_solid <= 0 || area.IsEmpty())
        return;
    if (!ground) {
        batch.Draw(_texture.get(), area, {0, 0, 1, 0}, tint);
        return;
    }
    // Split where the ground rises, each part keeping its share of the row.
    ground->ForEachRun(area.y, [&](float left, float right, float bottom) {
        const float from = std::max(left, area.x);
        const float to = std::min(right, area.Max().x);
        if (from >= to || bottom >= area.Max().y)
            return;
        const Rect part = Rect::FromMinMax({from, bottom}, {to, area.Max().y});
        if (from == area.x && to == area.Max().x)
            batch.Draw(_texture.get(), part, {0, 0, 1, 0}, tint);
        else
            batch.Draw(_texture.get(), part, {(from - area.x) / area.width, 0, (to - from) / area.width, 0}, tint);
    });
}

} // namespace Quorvale
