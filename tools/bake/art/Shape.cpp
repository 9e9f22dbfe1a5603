/*
 * Turns a tree of shapes into SVG text. Paint walks it from the root and carries along the
 * transform to the sprite, so that shading and outlines are sized in sprite units however a part
 * is scaled or turned. A shape with a ramp is stacked from silhouettes of itself in the ramp's
 * colours, shifted and clipped; its children go on top as details or are cut out as holes.
 */
#include "bake/art/Shape.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvale::Bake {
namespace {

constexpr std::string_view Everywhere = R"(x="-5000" y="-5000" width="10000" height="10000")";
// SVG's y axis points down, so this is right and down; a distance of 10 moves by 8 and 10.
constexpr Point AwayFromLight(0.8, 1.0);

bool IsGroup(const Shape& shape)
{
    return shape.path.empty();
}

bool IsPartOfSilhouette(const Shape& child)
{
    return !child.hasOwnColor && !child.erases;
}

// The result is in the shape's own space; its transform is left to the caller. A path's children
// are clipped to it and so add nothing.
Extent Measure(const Shape& shape)
{
    if (!IsGroup(shape)) {
        const Extent own = MeasurePath(shape.path);
        return {own.min - shape.width / 2, own.max + shape.width / 2};
    }
    Extent extent;
    for (const Shape& child : shape.children)
        if (IsPartOfSilhouette(child))
            extent.Add(Measure(child), child.transform);
    return extent;
}

// The shape in one colour, grown by `grow` units of the sprite.
std::string Silhouette(const Shape& shape, const Transform& toSprite, const std::string& color, double grow = 0)
{
    if (IsGroup(shape)) {
        std::string svg;
        for (const Shape& child : shape.children)
            if (IsPartOfSilhouette(child))
                svg += fmt::format("<g{}>{}</g>", child.transform.SvgAttribute(),
                                   Silhouette(child, toSprite * child.transform, color, grow));
        return svg;
    }
    // A stroke grows to both sides, hence twice `grow`, and its width is in the shape's own units,
    // hence the division: width 4 grown by 3 at scale 2 gives 7. A negative `grow` thins a line
    // until it vanishes.
    const double stroke = shape.width + 2 * grow / toSprite.Scale();
    return fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="{:.2f}"{}/>)", shape.path,
                       shape.width > 0 ? "none" : color, stroke > 0 ? color : "none", stroke,
                       shape.evenOdd ? R"( fill-rule="evenodd" clip-rule="evenodd")" : "");
}

// Light and outlines are worked out in the sprite's space, so a turned or mirrored part is lit like the rest.
std::string Shifted(const std::string& svg, const Transform& toSprite, double distance)
{
    const Point offset = toSprite.InverseOffset(AwayFromLight * distance);
    return fmt::format(R"svg(<g transform="translate({:.2f} {:.2f})">{}</g>)svg", offset.x, offset.y, svg);
}

class Painter final {
public:
    std::string Paint(const Shape& shape, const Transform& parentToSprite)
    {
        const Transform toSprite = parentToSprite * shape.transform;
        std::string svg;
        if (shape.ramp)
            svg = shape.width > 0 && !IsGroup(shape) ? ShadedLine(shape, toSprite) : ShadedArea(shape, toSprite);
        else if (!IsGroup(shape))
            svg = fmt::format(R"(<path d="{}"{}{}/>)", shape.path, shape.paint,
                              shape.evenOdd ? R"( fill-rule="evenodd")" : "");

        const bool isPlainGroup = IsGroup(shape) && !shape.ramp;
        std::string details, holes;
        // The uncoloured children of a group with a ramp are skipped, as its silhouette already
        // contains them.
        for (const Shape& child : shape.children) {
            if (child.erases)
                holes += fmt::format("<g{}>{}</g>", child.transform.SvgAttribute(),
                                     Silhouette(child, toSprite * child.transform, "#000"));
            else if (!IsGroup(shape) || isPlainGroup || child.hasOwnColor)
                details += Paint(child, toSprite);
        }
        svg += isPlainGroup || details.empty() ? details : Inside(shape, toSprite, details);
        // Holes cut through the outline and details too, wherever the erasing child stands in the
        // order.
        if (!holes.empty())
            svg = Masked(fmt::format(R"(<rect {} fill="#fff"/>{})", Everywhere, holes), svg);

        const std::string attributes =
            shape.transform.SvgAttribute() + shape.effects + (isPlainGroup ? shape.paint : "");
        return attributes.empty() ? svg : fmt::format("<g{}>{}</g>", attributes, svg);
    }

private:
    static std::string Outline(const Shape& shape, const Transform& toSprite)
    {
        return shape.outline > 0 ? Silhouette(shape, toSprite, ToHex(shape.ramp->line), shape.outline) : "";
    }

    std::string ShadedArea(const Shape& shape, const Transform& toSprite)
    {
        const Ramp& ramp = *shape.ramp;
        const Extent extent = Measure(shape);
        const Point size = (extent.max - extent.min) * toSprite.Scale();
        // Unless stated, the depth is 15% of the smaller side in the sprite: 3 for a shape of 40
        // by 20, and 9 rather than 12 for one of 100 by 80.
        const double depth = shape.shade.value_or(std::clamp(std::min(size.x, size.y) * 0.15, 0.7, 9.0));
        const std::string base = Silhouette(shape, toSprite, ToHex(ramp.base));
        if (depth == 0)
            return Outline(shape, toSprite) + base;

        // What stays covered when the shape slides towards the light is lit; its far rim is left in shadow.
        std::string lit = Shifted(base, toSprite, -depth);
        if (shape.highlight) {
            const std::string rim =
                Silhouette(shape, toSprite, ToHex(ramp.light)) + Shifted(base, toSprite, depth * 0.55);
            // The opposite shifts cancel out for the rim, so only the clip moves towards the
            // light. With depth 5 and a shape from x 0 to 20, the clip ends at 16 and the base
            // starts at 2.2: light up to 2.2, base up to 16, then dark.
            lit = Shifted(Inside(shape, toSprite, Shifted(rim, toSprite, depth)), toSprite, -depth);
        }
        return Outline(shape, toSprite) + Silhouette(shape, toSprite, ToHex(ramp.dark)) + Inside(shape, toSprite, lit);
    }

    static std::string ShadedLine(const Shape& shape, const Transform& toSprite)
    {
        const Ramp& ramp = *shape.ramp;
        if (shape.shade == 0.0)
            return Outline(shape, toSprite) + Silhouette(shape, toSprite, ToHex(ramp.base));
        const double width = shape.width * toSprite.Scale();
        std::string svg =
            Outline(shape, toSprite) + Silhouette(shape, toSprite, ToHex(ramp.dark)) +
            Shifted(Silhouette(shape, toSprite, ToHex(ramp.base), -0.15 * width), toSprite, -0.12 * width);
        if (shape.highlight)
            svg += Shifted(Silhouette(shape, toSprite, ToHex(ramp.light), -0.39 * width), toSprite, -0.26 * width);
        return svg;
    }

    std::string Inside(const Shape& shape, const Transform& toSprite, const std::string& content)
    {
        const std::string white = Silhouette(shape, toSprite, "#fff");
        // A clipPath ignores stroke width and cannot hold nested groups, so lines and groups need
        // a mask.
        if (IsGroup(shape) || shape.width > 0)
            return Masked(white, content);
        return fmt::format(R"svg(<clipPath id="_{0}">{1}</clipPath><g clip-path="url(#_{0})">{2}</g>)svg", ++_lastId,
                           white, content);
    }

    std::string Masked(const std::string& mask, const std::string& content)
    {
        return fmt::format(
            R"svg(<mask id="_{0}" maskUnits="userSpaceOnUse" {1}>{2}</mask><g mask="url(#_{0})">{3}</g>)svg", ++_lastId,
            Everywhere, mask, content);
    }

    // Masks and clip paths share this counter, which keeps their ids apart within one Painter.
    int _lastId = 0;
};

} // namespace

std::string PaintShape(const Shape& shape)
{
    return Painter().Paint(shape, {});
}

} // namespace Quorvale::Bake
