#pragma once

#include "bake/art/Geometry.h"
#include "bake/art/Palette.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Bake {

// One element of a drawing with its parts, copies and colours resolved: a path, or a group of shapes.
struct Shape {
    std::string path; // SVG path data; empty for a group
    Transform transform;
    double width = 0; // above 0 the path is a line of this width
    bool evenOdd = false;

    std::optional<Ramp> ramp; // set for the house look
    double outline = 0;
    std::optional<double> shade; // depth of the shadow; by default it follows the shape's size
    bool highlight = true;

    std::string paint;   // plain SVG attributes of the path or group itself
    std::string effects; // SVG attributes that apply to the finished shape: opacity, filter, clip
    bool hasOwnColor = false;
    bool erases = false;

    // A path's children are clipped to it. So are the coloured children of a group with a ramp,
    // whose other children merge into one silhouette.
    std::vector<Shape> children;
};

// Plain SVG elements that draw the shape.
std::string PaintShape(const Shape& shape);

} // namespace Quorvale::Bake
