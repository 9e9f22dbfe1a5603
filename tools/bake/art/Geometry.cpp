/*
 * Does the plane geometry of drawings: reads SVG transforms into cairo matrices, estimates the
 * extent of path data, and writes path data for polygons, smooth curves, ovals, boxes and stars.
 * Shapes leave as SVG text with two decimals, with y pointing down. Input that cannot be
 * understood throws ArtError.
 */
#include "bake/art/Geometry.h"

#include "bake/art/ArtError.h"
#include "bake/art/Words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

namespace Quorvale::Bake {
namespace {

std::vector<Point> Pairs(std::span<const double> coordinates)
{
    if (coordinates.size() < 4 || coordinates.size() % 2 != 0)
        throw ArtError("a list of points needs x y pairs, two or more, not {} numbers", coordinates.size());
    std::vector<Point> points;
    for (size_t i = 0; i < coordinates.size(); i += 2)
        points.emplace_back(coordinates[i], coordinates[i + 1]);
    return points;
}

// The space at the end lets these texts be joined as they are.
std::string Text(Point point)
{
    return fmt::format("{:.2f} {:.2f} ", point.x, point.y);
}

// Numbers that one round of a command takes, by its capital letter. Z falls under the default
// though it takes none: zero numbers are a multiple of 2, so it passes the check in MeasurePath.
size_t ArgumentCount(char command)
{
    switch (command) {
    case 'H':
    case 'V': return 1;
    case 'Q':
    case 'S': return 4;
    case 'C': return 6;
    case 'A': return 7;
    default: return 2;
    }
}

// Goes at most halfway, so that the cuts at both ends of a short side never cross: on a side of
// 10, a distance of 8 gives 5. Points that coincide would divide by zero.
Point Towards(Point from, Point to, double distance)
{
    const double length = glm::distance(from, to);
    return length == 0 ? from : glm::mix(from, to, std::min(0.5, distance / length));
}

} // namespace

// Splitting at the parentheses gives names and arguments in turn. Each step is put inside those
// before it, so the last one written acts first: "translate(5) scale(2)" takes x = 1 to 2, then to
// 7.
Transform Transform::Parse(std::string_view svg)
{
    Transform result;
    cairo_matrix_t* matrix = &result._matrix;
    const auto pieces = SplitWords(svg, "()");
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const auto words = SplitWords(pieces[i], " ,\n");
        const auto n = ParseNumbers(pieces[i + 1]);
        const std::string name = words.empty() || n.empty() ? "" : words[0];
        if (name == "translate") {
            cairo_matrix_translate(matrix, n[0], n.size() > 1 ? n[1] : 0);
        } else if (name == "scale") {
            // With a single number, the last is also the first, and both axes scale alike.
            cairo_matrix_scale(matrix, n[0], n.back());
        } else if (name == "rotate") {
            const Point centre = n.size() == 3 ? Point(n[1], n[2]) : Point(0);
            // Read from the right: the centre moves to the origin, the turn happens there, and the
            // centre moves back.
            result = result * Placement(centre, 1, n[0]) * Placement(-centre);
        } else {
            Transform step;
            if (name == "skewX")
                step._matrix.xy = std::tan(glm::radians(n[0]));
            else if (name == "skewY")
                step._matrix.yx = std::tan(glm::radians(n[0]));
            else if (name == "matrix" && n.size() == 6)
                step._matrix = {n[0], n[1], n[2], n[3], n[4], n[5]};
            else
                throw ArtError("\"{}\" is not a transform", svg);
            result = result * step;
        }
    }
    return result;
}

// A point is scaled, then turned, then moved. A negative scale mirrors left and right only, as y
// takes its absolute value: -2 takes (1, 1) to (-2, 2).
Transform Transform::Placement(Point position, double scale, double degrees)
{
    Transform result;
    cairo_matrix_translate(&result._matrix, position.x, position.y);
    cairo_matrix_rotate(&result._matrix, glm::radians(degrees));
    cairo_matrix_scale(&result._matrix, scale, std::abs(scale));
    return result;
}

// Cairo applies the first operand first, so `inner` goes there: (a * b).Apply(p) is
// a.Apply(b.Apply(p)).
Transform Transform::operator*(const Transform& inner) const
{
    Transform result;
    cairo_matrix_multiply(&result._matrix, &inner._matrix, &_matrix);
    return result;
}

Point Transform::Apply(Point point) const
{
    cairo_matrix_transform_point(&_matrix, &point.x, &point.y);
    return point;
}

// Takes a direction and length back to the shape's own coordinates; the translation plays no part.
Point Transform::InverseOffset(Point offset) const
{
    cairo_matrix_t inverse = _matrix;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        throw ArtError("a shape is scaled to nothing");
    cairo_matrix_transform_distance(&inverse, &offset.x, &offset.y);
    return offset;
}

// The root of the determinant's size, which is the mean growth of lengths: scales of 4 and 1 give
// 2.
double Transform::Scale() const
{
    return std::sqrt(std::abs(_matrix.xx * _matrix.yy - _matrix.xy * _matrix.yx));
}

std::string Transform::SvgAttribute() const
{
    const cairo_matrix_t& m = _matrix;
    if (m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0)
        return {};
    return fmt::format(R"svg( transform="matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})")svg", m.xx, m.yx, m.xy,
                       m.yy, m.x0, m.y0);
}

void Extent::Add(Point point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

// All four corners are needed, since after a turn any of them may lie outermost. An empty extent
// has no real corners to add.
void Extent::Add(const Extent& other, const Transform& transform)
{
    if (other.IsEmpty())
        return;
    for (const Point& corner : {other.min, other.max, Point(other.min.x, other.max.y), Point(other.max.x, other.min.y)})
        Add(transform.Apply(corner));
}

// An estimate from end points and control points, without solving the curves. Small letters are
// relative to the pen, capitals absolute, and numbers beyond one round repeat the command.
Extent MeasurePath(std::string_view data)
{
    constexpr std::string_view Commands = "MLHVCSQTAZmlhvcsqtaz";
    Extent extent;
    Point pen(0), start(0);
    for (size_t at = data.find_first_of(Commands); at != std::string_view::npos;) {
        const size_t next = data.find_first_of(Commands, at + 1);
        const auto numbers = ParseNumbers(data.substr(at + 1, next - at - 1));
        const char command = char(std::toupper(data[at]));
        const size_t count = ArgumentCount(command);
        if (numbers.size() % count != 0)
            throw ArtError("\"{}\" has the wrong count of numbers", data.substr(at, next - at));

        for (size_t i = 0; i < numbers.size(); i += count) {
            const double* n = &numbers[i];
            const Point origin = command == data[at] ? Point(0) : pen;
            const Point end = command == 'H'   ? Point(origin.x + n[0], pen.y)
                              : command == 'V' ? Point(pen.x, origin.y + n[0])
                                               : origin + Point(n[count - 2], n[count - 1]);
            const Point middle = (pen + end) / 2.0;
            if (command == 'A') {
                // Takes the arc for half an oval over its chord: half the chord's length, turned
                // by a right angle to the side that the sweep flag chooses, and flattened by the
                // radii. From 0 0 to 10 0 with equal radii and the flag set, this adds 5 -5.
                const Point bulge = Point(end.y - pen.y, pen.x - end.x) * (n[4] != 0 ? 0.5 : -0.5);
                extent.Add(middle + bulge * std::min(1.0, n[1] / n[0]));
            } else {
                // A curve does not reach its controls, so each counts for 0.6 of its way from the
                // chord's middle. From 0 0 to 10 0 with a control at 5 10, this adds 5 6, where
                // the curve's top is 5 5.
                for (size_t control = 0; control + 2 < count; control += 2)
                    extent.Add(glm::mix(middle, origin + Point(n[control], n[control + 1]), 0.6));
            }
            extent.Add(pen = end);
            // Further pairs after an M are lines, so only the first is where Z returns to.
            if (command == 'M' && i == 0)
                start = end;
        }
        if (command == 'Z')
            pen = start;
        at = next;
    }
    return extent;
}

// The pairs after the first need no L, as SVG reads them as lines.
std::string StraightPath(std::span<const double> coordinates, bool closed)
{
    std::string path = "M";
    for (const Point& point : Pairs(coordinates))
        path += Text(point);
    return closed ? path + 'Z' : path;
}

// Joins the points with cubic curves. At each point the handles lie parallel to the line between
// its two neighbours, which makes the pieces meet without a kink, and are 0.36 of their piece
// long.
std::string SmoothPath(std::span<const double> coordinates, bool closed)
{
    const auto points = Pairs(coordinates);
    const int count = int(points.size());
    // A closed path wraps around and an open one repeats its ends: with 4 points, index -1 is 3 or
    // 0.
    const auto point = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    // The handle of `at` that points along the curve towards `to`.
    const auto handle = [](Point from, Point at, Point to) {
        // There is no direction to normalize between equal points. This is also how the ends of an
        // open path get a handle of no length.
        if (from == at || from == to)
            return at;
        return at + glm::normalize(to - from) * glm::distance(at, to) * 0.36;
    };

    std::string path = "M" + Text(points[0]);
    for (int i = 0; i < (closed ? count : count - 1); ++i)
        path += "C" + Text(handle(point(i - 1), point(i), point(i + 1))) +
                Text(handle(point(i + 2), point(i + 1), point(i))) + Text(point(i + 1));
    return closed ? path + 'Z' : path;
}

// Each corner is cut on both sides and bridged by a Q with the corner as its control. A square
// from 0 0 to 10 10, clockwise with radius 2, begins at 0 2 and bends around 0 0 to 2 0.
std::string RoundedPolygonPath(std::span<const double> coordinates, double radius)
{
    if (radius <= 0)
        return StraightPath(coordinates, true);
    const auto points = Pairs(coordinates);
    const size_t count = points.size();
    std::string path;
    for (size_t i = 0; i < count; ++i)
        path += (i == 0 ? "M" : "L") + Text(Towards(points[i], points[(i + count - 1) % count], radius)) + "Q" +
                Text(points[i]) + Text(Towards(points[i], points[(i + 1) % count], radius));
    return path + 'Z';
}

// Two halves, because an arc that ends where it starts draws nothing.
std::string OvalPath(Point centre, Point radii)
{
    const Point left = centre - Point(radii.x, 0);
    return fmt::format("M{0}A{1}0 0 1 {2}A{1}0 0 1 {0}Z", Text(left), Text(radii), Text(centre + Point(radii.x, 0)));
}

std::string BoxPath(Point corner, Point size, double radius)
{
    // The radius is at most half the shorter side: a box of 20 by 10 with radius 8 gets 5.
    const double r = std::min({radius, size.x / 2, size.y / 2});
    if (r <= 0)
        return fmt::format("M{}h{:.2f}v{:.2f}h{:.2f}Z", Text(corner), size.x, size.y, -size.x);
    // Runs clockwise from the end of the top left corner; {3} opens a quarter circle, and the
    // signed {4} pair after it is its end.
    return fmt::format("M{0}h{1:.2f}{3}{4} {4}v{2:.2f}{3}-{4} {4}h-{1:.2f}{3}-{4} -{4}v-{2:.2f}{3}{4} -{4}Z",
                       Text(corner + Point(r, 0)), size.x - 2 * r, size.y - 2 * r, "a" + Text(Point(r)) + "0 0 1 ", r);
}

// Tips and notches take turns, clockwise from a tip straight up: 5 points make 10 corners, 36
// degrees apart.
std::string StarPath(Point centre, double outerRadius, double innerRadius, int points)
{
    std::string path = "M";
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = glm::radians(180.0 * i / points);
        path += Text(centre + Point(std::sin(angle), -std::cos(angle)) * (i % 2 == 0 ? outerRadius : innerRadius));
    }
    return path + 'Z';
}

} // namespace Quorvale::Bake
