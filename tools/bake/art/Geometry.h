#pragma once

#include <cairo.h>
#include <glm/vec2.hpp>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Quorvale::Bake {

using Point = glm::dvec2;

// An affine map, as SVG's transform attribute.
class Transform final {
public:
    static Transform Parse(std::string_view svg);
    static Transform Placement(Point position, double scale = 1, double degrees = 0); // a negative scale mirrors

    Transform operator*(const Transform& inner) const;
    Point Apply(Point point) const;
    Point InverseOffset(Point offset) const;
    double Scale() const;
    std::string SvgAttribute() const; // with a leading space; empty for the identity

private:
    cairo_matrix_t _matrix{1, 0, 0, 1, 0, 0};
};

struct Extent {
    Point min{std::numeric_limits<double>::max()};
    Point max{std::numeric_limits<double>::lowest()};

    bool IsEmpty() const { return min.x > max.x; }
    void Add(Point point);
    void Add(const Extent& other, const Transform& transform);
};

// Roughly what SVG path data covers: its end points, and the bulge of its curves and arcs.
Extent MeasurePath(std::string_view data);

// Path data through a list of x, y pairs.
std::string StraightPath(std::span<const double> coordinates, bool closed);
std::string SmoothPath(std::span<const double> coordinates, bool closed); // a point given twice is a corner
std::string RoundedPolygonPath(std::span<const double> coordinates, double radius);

std::string OvalPath(Point centre, Point radii);
std::string BoxPath(Point corner, Point size, double radius);
std::string StarPath(Point centre, double outerRadius, double innerRadius, int points);

} // namespace Quorvale::Bake
