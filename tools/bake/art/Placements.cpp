/*
 * Works out where the copies of a drawing element go, as lists of transforms. ReadPlacements
 * starts with the element's own transform and wraps spin, put, repeat and mirror around it in that
 * order, each multiplying the number of copies. ScatterPlacements draws its places from a seeded
 * generator instead, so its result depends on the exact order and number of Dice calls.
 */
#include "bake/art/Placements.h"

#include "bake/art/ArtError.h"
#include "bake/art/Words.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <random>

namespace Quorvale::Bake {
namespace {

// Pairs every outer transform with every inner one: three outer and two inner give six. An empty
// list on either side leaves no copies.
std::vector<Transform> Multiply(const std::vector<Transform>& outer, const std::vector<Transform>& inner)
{
    std::vector<Transform> product;
    for (const Transform& a : outer)
        for (const Transform& b : inner)
            product.push_back(a * b);
    return product;
}

std::vector<double> Numbers(std::string_view text, size_t least, const char* form)
{
    auto numbers = ParseNumbers(text);
    // Only a lower limit: callers test the size for optional numbers, and further ones are
    // ignored.
    if (numbers.size() < least)
        throw ArtError("\"{}\" should read {}", text, form);
    return numbers;
}

std::vector<Transform> Put(std::string_view list)
{
    std::vector<Transform> places;
    for (const std::string& place : SplitWords(list, ",;")) {
        const auto n = Numbers(place, 2, "put=\"x y [scale [degrees]], ...\"");
        places.push_back(Transform::Placement({n[0], n[1]}, n.size() > 2 ? n[2] : 1, n.size() > 3 ? n[3] : 0));
    }
    return places;
}

std::vector<Transform> Repeat(std::string_view text)
{
    const auto n = Numbers(text, 3, "repeat=\"count dx dy, ...\"");
    std::vector<Transform> places;
    // A negative count would turn into a huge size without the max.
    places.reserve(size_t(std::max(0, int(n[0]))));
    // The count includes the copy that stays in place: "3 10 0" gives offsets of 0, 10 and 20.
    for (int i = 0; i < int(n[0]); ++i)
        places.push_back(Transform::Placement(Point(n[1], n[2]) * double(i)));
    return places;
}

std::vector<Transform> Spin(std::string_view text)
{
    const auto n = Numbers(text, 1, "spin=\"count [x y [degrees]]\"");
    const Point centre = n.size() > 2 ? Point(n[1], n[2]) : Point(0);
    // Without a step the copies share a full turn, so "6" places them 60 degrees apart; "3 50 50
    // 15" turns them by 0, 15 and 30 about (50, 50).
    const double step = n.size() > 3 ? n[3] : 360 / n[0];
    std::vector<Transform> places;
    places.reserve(size_t(std::max(0, int(n[0]))));
    for (int i = 0; i < int(n[0]); ++i)
        places.push_back(Transform::Placement(centre, 1, step * i) * Transform::Placement(-centre));
    return places;
}

// The standard distributions differ between libraries; the engine's raw output does not.
class Dice final {
public:
    explicit Dice(unsigned seed) : _engine(seed) {}
    // Takes one number from the engine at each call, even if low equals high, and steps through
    // the range in ten-thousandths without reaching high.
    double Between(double low, double high) { return low + (high - low) * double(_engine() % 10000) / 10000; }

private:
    std::mt19937 _engine;
};

// Of a few random points, the one farthest from those taken. The area wraps, so that patterns repeat evenly.
Point LoneliestPoint(Dice& dice, Point size, const std::vector<Point>& taken)
{
    constexpr int Candidates = 12;
    Point best(0);
    // Below any distance, so the first candidate is always taken; with no points yet, it also
    // wins.
    double bestDistance = -1;
    for (int i = 0; i < Candidates; ++i) {
        // Braces fix the order, x before y. In a call with parentheses the compiler could choose,
        // and the scatter could differ.
        const Point candidate{dice.Between(0, size.x), dice.Between(0, size.y)};
        double distance = size.x + size.y;
        for (const Point& other : taken) {
            const Point apart = glm::abs(candidate - other);
            // Measures the shorter way round on each axis: in an area 100 wide, 5 and 95 are 10
            // apart, not 90.
            distance = std::min(distance, glm::length(glm::min(apart, size - apart)));
        }
        if (distance > bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

} // namespace

std::vector<Transform> ReadPlacements(pugi::xml_node node)
{
    std::vector<Transform> places{Transform::Parse(node.attribute("transform").value())};
    // The x and y of a <use> act inside its transform, as in SVG.
    if (std::string_view(node.name()) == "use")
        places[0] =
            places[0] * Transform::Placement({node.attribute("x").as_double(), node.attribute("y").as_double()});
    if (const auto spin = node.attribute("spin"))
        places = Multiply(Spin(spin.value()), places);
    if (const auto put = node.attribute("put"))
        places = Multiply(Put(put.value()), places);
    // Each entry repeats all the copies so far, so "3 10 0, 2 0 10" makes a grid of six.
    for (const std::string& repeat : SplitWords(node.attribute("repeat").value(), ",;"))
        places = Multiply(Repeat(repeat), places);
    // Keeps the copies and adds their reflections about the vertical line at this x: with 50, a
    // point at 20 also appears at 80.
    if (const auto mirror = node.attribute("mirror"))
        places = Multiply({{}, Transform::Placement({2 * mirror.as_double(), 0}, -1)}, places);
    return places;
}

std::vector<ScatteredCopy> ScatterPlacements(pugi::xml_node node, size_t choices, unsigned take)
{
    const auto area = Numbers(node.attribute("at").value(), 4, "<scatter at=\"x y width height\">");
    const auto scales = Numbers(node.attribute("sizes").as_string("1 1"), 2, "sizes=\"least most\"");
    const double turn = node.attribute("turn").as_double();
    // Without vary, every take gets the same seed and the same choices.
    const unsigned deal = node.attribute("vary").as_bool() ? take : 0;
    const size_t count = node.attribute("count").as_uint(8);
    Dice dice(node.attribute("seed").as_uint(1) + 1000 * deal);

    std::vector<Point> taken;
    std::vector<ScatteredCopy> copies;
    for (size_t i = 0; i < count; ++i) {
        // Each copy uses 26 numbers: 24 for the point, then one for scale and one for angle.
        // Reordering these lines, or skipping a draw, changes every later copy.
        taken.push_back(LoneliestPoint(dice, {area[2], area[3]}, taken));
        const double scale = dice.Between(scales[0], scales[1]);
        const double degrees = dice.Between(-turn, turn);
        // Children are dealt in turn, and a varied take goes on where the one before stopped: with
        // 8 copies and 3 choices, take 1 starts at 8 % 3 = 2. There must be at least one choice.
        copies.push_back({Transform::Placement(Point(area[0], area[1]) + taken.back(), scale, degrees),
                          (deal * count + i) % choices});
    }
    return copies;
}

} // namespace Quorvale::Bake
