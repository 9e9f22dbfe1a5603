/*
 * Reads the XML of one sprite into a tree of Shape and has PaintShape draw it. ReadChildren picks
 * the elements that the variant shows, ReadCopies places each of them, and Read builds the shape
 * from its path, its paint, the part it uses and its own children, which leads back to
 * ReadChildren. A Scope carries the inherited settings down this recursion. Gradients, filters and
 * copied definitions gather in _definitions on the way, so the text of the sprite is put together
 * only after the whole tree is read.
 */
#include "bake/art/ShapeReader.h"

#include "bake/art/ArtError.h"
#include "bake/art/Placements.h"
#include "bake/art/Shape.h"
#include "bake/art/Words.h"

#include <algorithm>
#include <array>

namespace Quorvale::Bake {
namespace {

using Names = std::initializer_list<std::string_view>;

// Read counts a level for each element, through used parts too, and throws at the 41st. Without
// this a part that uses itself would recurse without end.
constexpr int DeepestNesting = 40;

// What an element hands down to its children and to the parts it uses.
struct Scope {
    // References are looked up from this file, so it changes on the way into a used part.
    std::filesystem::path file;
    RampBindings ramps;
    double outline = 2;
    std::optional<double> shade;
    bool highlight = true;
    std::string variant;
    int depth = 0;
};

bool IsOneOf(std::string_view name, Names names)
{
    return std::ranges::find(names, name) != names.end();
}

std::vector<double> At(pugi::xml_node node, size_t least, size_t most)
{
    auto numbers = ParseNumbers(node.attribute("at").value());
    if (numbers.size() < least || numbers.size() > most)
        throw ArtError("<{} at=\"{}\"> needs {} to {} numbers", node.name(), node.attribute("at").value(), least, most);
    return numbers;
}

std::string PathOf(pugi::xml_node node)
{
    const std::string_view tag = node.name();
    const auto number = [&](const char* key) { return node.attribute(key).as_double(); };
    const auto points = [&] { return ParseNumbers(node.attribute("at").as_string(node.attribute("points").value())); };

    if (tag == "path") {
        if (MeasurePath(node.attribute("d").value()).IsEmpty())
            throw ArtError("a <path> has no d");
        return node.attribute("d").value();
    }
    if (tag == "oval") {
        const auto n = At(node, 3, 4);
        // With three numbers the last is both radii: "10 10 4" is a circle of radius 4, "10 10 4
        // 6" an oval.
        return OvalPath({n[0], n[1]}, {n[2], n.back()});
    }
    if (tag == "box") {
        const auto n = At(node, 4, 5);
        return BoxPath({n[0], n[1]}, {n[2], n[3]}, n.size() > 4 ? n[4] : 0);
    }
    if (tag == "star") {
        const auto n = At(node, 4, 5);
        return StarPath({n[0], n[1]}, n[2], n[3], n.size() > 4 ? int(n[4]) : 5);
    }
    if (tag == "poly" || tag == "polygon")
        return RoundedPolygonPath(points(), number("r"));
    if (tag == "blob" || tag == "curve")
        return SmoothPath(points(), tag == "blob");
    if (tag == "line" && !node.attribute("at"))
        return StraightPath(std::array{number("x1"), number("y1"), number("x2"), number("y2")}, false);
    if (tag == "line" || tag == "polyline")
        return StraightPath(points(), false);
    if (tag == "circle")
        return OvalPath({number("cx"), number("cy")}, Point(number("r")));
    if (tag == "ellipse")
        return OvalPath({number("cx"), number("cy")}, {number("rx"), number("ry")});
    if (tag == "rect")
        return BoxPath({number("x"), number("y")}, {number("width"), number("height")}, number("rx"));
    // An empty path is what marks a shape as a group. A symbol is not drawable where it stands,
    // but comes here when a use refers to it.
    if (IsOneOf(tag, {"g", "use", "sprite", "symbol", "svg", "scatter"}))
        return {};
    throw ArtError("<{}> is not a shape", tag);
}

class ShapeReader final {
public:
    explicit ShapeReader(DrawingLibrary& library) : _library(library), _palette(library.GetPalette()) {}

    std::string ReadSprite(const DrawingLibrary::Part& part, const Variant& variant)
    {
        Scope scope;
        scope.file = part.file;
        // Later steps override earlier ones: the parent element, then the sprite, then the
        // variant. The variant's colours are looked up with the sprite's bindings in force, so
        // they may refer to names bound there.
        Inherit(part.node.parent(), scope);
        Inherit(part.node, scope);
        Bind(variant.colors, scope);
        scope.variant = variant.name;
        _take = variant.take;

        // Without a path or a ramp the root is a plain group, so its children are painted as they
        // are.
        Shape root;
        ReadChildren(part.node, scope, root);
        const std::string svg = PaintShape(root);
        return fmt::format(R"(<defs>{}</defs><g stroke-linejoin="round" stroke-linecap="round">{}</g>)", _definitions,
                           svg);
    }

private:
    void Bind(std::string_view colors, Scope& scope) const
    {
        // Names are looked up in the old bindings while the new ones gather in a copy, so the
        // order of pairs does not matter: "a=b b=a" swaps the two. A word without "=" binds
        // "main".
        RampBindings bound = scope.ramps;
        for (const std::string& pair : SplitWords(colors)) {
            const size_t equals = pair.find('=');
            const bool named = equals != std::string::npos;
            bound[named ? pair.substr(0, equals) : "main"] =
                _palette.FindRamp(named ? pair.substr(equals + 1) : pair, scope.ramps);
        }
        scope.ramps = std::move(bound);
    }

    void Inherit(pugi::xml_node node, Scope& scope) const
    {
        if (const auto colors = node.attribute("colors"))
            Bind(colors.value(), scope);
        if (const auto shade = node.attribute("shade"))
            scope.shade = shade.as_double();
        scope.outline = node.attribute("outline").as_double(scope.outline);
        scope.highlight = node.attribute("shine").as_bool(scope.highlight);
        scope.variant = node.attribute("variant").as_string(scope.variant.c_str());
    }

    static bool IsShown(pugi::xml_node node, const Scope& scope)
    {
        const auto lists = [&](const char* key) {
            const auto variants = SplitWords(node.attribute(key).value());
            return std::ranges::find(variants, scope.variant) != variants.end();
        };
        // The variant is the one in force around the element; a `variant` attribute on the element
        // itself counts only for what is inside it. An element with both lists must be in the
        // first and not in the second.
        return IsDrawable(node) && (!node.attribute("only") || lists("only")) && !lists("except");
    }

    void ReadChildren(pugi::xml_node node, const Scope& scope, Shape& parent)
    {
        for (const pugi::xml_node child : node.children())
            if (IsShown(child, scope))
                ReadCopies(child, scope, parent);
    }

    void ReadCopies(pugi::xml_node node, const Scope& scope, Shape& parent)
    {
        // The element is read once and then copied, so its copies share their gradients and
        // filters, and a scatter inside falls the same way in each. Read leaves the transform at
        // its default, which the placement replaces.
        const Shape shape = Read(node, scope);
        for (const Transform& placement : ReadPlacements(node))
            parent.children.emplace_back(shape).transform = placement;
    }

    // The scope is taken by value, so what an element sets reaches its children but not its
    // siblings. Inherit has to come before ReadPaint, so that the element's own `colors` already
    // apply to its `c`.
    Shape Read(pugi::xml_node node, Scope scope)
    {
        if (++scope.depth > DeepestNesting)
            throw ArtError("a part uses itself");
        Inherit(node, scope);

        Shape shape;
        shape.path = PathOf(node);
        ReadPaint(node, scope, shape);
        const std::string_view tag = node.name();
        if (tag == "use")
            ReadUsedPart(node, scope, shape);
        // What stands inside a use is drawn over the used part. If the use has no ramp and brought
        // in a single shape, its children join that shape, to be clipped to it or merged into its
        // silhouette. With a ramp the use is itself the group that gets the silhouette.
        if (tag == "scatter")
            ReadScatter(node, scope, shape);
        else if (tag == "use" && !shape.ramp && shape.children.size() == 1)
            ReadChildren(node, scope, shape.children[0]);
        else
            ReadChildren(node, scope, shape);

        // Counting such a group as coloured makes a parent with a ramp paint it as a detail.
        // Otherwise it would be left to the parent's silhouette, which takes nothing from coloured
        // children, and would disappear. The check for children is needed because all_of is true
        // for none.
        if (shape.path.empty() && !shape.children.empty() && std::ranges::all_of(shape.children, &Shape::hasOwnColor)) {
            if (shape.ramp)
                throw ArtError("<{} c=\"{}\"> has no uncoloured shape to paint", tag, node.attribute("c").value());
            shape.hasOwnColor = true;
        }
        return shape;
    }

    void ReadUsedPart(pugi::xml_node use, Scope scope, Shape& shape)
    {
        const auto part =
            _library.FindPart(scope.file, use.attribute("href").as_string(use.attribute("xlink:href").value()));
        // Only this copy of the scope changes; the children of the use are still read against the
        // user's file.
        scope.file = part.file;
        if (std::string_view(part.node.name()) != "sprite") {
            ReadCopies(part.node, scope, shape);
            return;
        }
        // A whole sprite keeps its own colours, but for those that its user has bound.
        Scope defaults;
        Inherit(part.node.parent(), defaults);
        Inherit(part.node, defaults);
        // merge adds only the names that are missing. If the user binds "main" and the sprite
        // "main" and "trim", the user's "main" stays and "trim" comes from the sprite. Outline,
        // shade and shine stay the user's.
        scope.ramps.merge(defaults.ramps);
        ReadChildren(part.node, scope, shape);
    }

    void ReadScatter(pugi::xml_node node, const Scope& scope, Shape& shape)
    {
        std::vector<Shape> choices;
        // Each shown child is one choice, and a choice with several copies is placed as a whole.
        for (const pugi::xml_node child : node.children())
            if (IsShown(child, scope))
                ReadCopies(child, scope, choices.emplace_back());
        if (choices.empty())
            return;
        // The copy's own transform applies first, then the placement that moves the whole choice.
        for (const auto& [placement, choice] : ScatterPlacements(node, choices.size(), _take))
            for (const Shape& copy : choices[choice].children)
                shape.children.emplace_back(copy).transform = placement * copy.transform;
    }

    void ReadPaint(pugi::xml_node node, const Scope& scope, Shape& shape)
    {
        const bool isLine = IsOneOf(node.name(), {"line", "curve", "polyline"});
        const bool isFilled = !isLine && node.attribute("fill");
        const bool isStroked = node.attribute("stroke");
        // A width above 0 makes the house look treat the path as a line, so a fill resets it: a
        // box with w="3" is shaded as a frame 3 wide, and with a fill as well it is a solid area.
        const double width = node.attribute("w").as_double(node.attribute("stroke-width").as_double(isLine ? 2 : 0));
        shape.width = isFilled ? 0 : width;
        shape.evenOdd = std::string_view(node.attribute("fill-rule").value()) == "evenodd";
        shape.erases = node.attribute("erase").as_bool();
        shape.hasOwnColor = isFilled || isStroked || node.attribute("c");
        shape.outline = scope.outline;
        shape.shade = scope.shade;
        shape.highlight = scope.highlight;
        if (const auto ramp = node.attribute("c"))
            shape.ramp = _palette.FindRamp(ramp.value(), scope.ramps);

        // SVG fills a path with black unless told otherwise.
        if (!isFilled && (isLine || isStroked))
            shape.paint += R"( fill="none")";
        if (node.attribute("w") || node.attribute("stroke-width") || isStroked)
            shape.paint += fmt::format(R"( stroke-width="{}")", width > 0 ? width : 2);
        // For a line, `fill` names the colour of the line itself, unless it has a `stroke`.
        if (isLine && !isStroked && node.attribute("fill"))
            shape.paint += fmt::format(R"( stroke="{}")", Paint(node.attribute("fill").value(), scope));
        shape.hasOwnColor |= bool(node.attribute("fill"));

        // Colours go into `paint`, which is written on the path or plain group itself. The rest
        // goes into `effects`, on an element around the finished shape, so that it also covers the
        // layers of a shaded one.
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            if (key == "stroke" || (key == "fill" && isFilled))
                shape.paint += fmt::format(R"( {}="{}")", key, Paint(attribute.value(), scope));
            else if (IsOneOf(key, {"filter", "mask", "clip-path"}))
                shape.effects += fmt::format(R"( {}="{}")", key, Paint(attribute.value(), scope));
            else if (key == "blur")
                shape.effects += fmt::format(R"( filter="{}")", Blur(attribute.as_double()));
            else if (IsOneOf(key, {"opacity", "style", "fill-opacity"}) ||
                     (key.starts_with("stroke-") && key != "stroke-width"))
                shape.effects += fmt::format(R"( {}="{}")", key, attribute.value());
        }
    }

    std::string Paint(const std::string& value, const Scope& scope)
    {
        if (value == "none")
            return value;
        // "down(red blue)" splits into "down" and "red blue". A value that does not give two
        // pieces is a plain colour.
        const auto call = SplitWords(value, "()");
        if (call.size() != 2)
            return _palette.SvgColor(value, scope.ramps);
        if (call[0] != "url")
            return Gradient(call[0], SplitWords(call[1], " ,"), scope);
        const pugi::xml_node definition = _library.FindPart(scope.file, call[1]).node;
        // The contents are copied first, so a gradient that they need is already defined, with its
        // own id, when this definition gets one.
        return Define(definition.name(), CopyContents(definition, scope));
    }

    std::string Gradient(const std::string& kind, std::vector<std::string> colors, const Scope& scope)
    {
        if (!IsOneOf(kind, {"down", "across", "glow"}) || colors.empty())
            throw ArtError("\"{}\" is not down(...), across(...) or glow(...) with colours", kind);
        // A single colour runs to itself with "/0" in place of any ending: "sand/0.5" gives
        // "sand/0.5" and "sand/0". This also ensures two stops, without which the offsets below
        // would divide by zero.
        if (colors.size() == 1)
            colors.push_back(colors[0].substr(0, colors[0].find('/')) + "/0");
        // An SVG linear gradient runs from left to right by default, so only "down" needs
        // coordinates. The text starts inside the opening tag, as Define expects, and closes it.
        std::string contents = kind == "down" ? R"( x2="0" y2="1">)" : ">";
        for (size_t i = 0; i < colors.size(); ++i)
            contents += fmt::format(R"(<stop offset="{:.3f}" stop-color="{}"/>)", double(i) / double(colors.size() - 1),
                                    _palette.SvgColor(colors[i], scope.ramps));
        return Define(kind == "glow" ? "radialGradient" : "linearGradient", contents);
    }

    std::string Blur(double radius)
    {
        // The region is three times the shape's box each way, as SVG's default margin of a tenth
        // would cut off a wide blur. SVG filters work in linear RGB by default, which would change
        // the blend of colours.
        return Define("filter", fmt::format(R"( x="-1" y="-1" width="3" height="3" color-interpolation-filters="sRGB">)"
                                            R"(<feGaussianBlur stdDeviation="{}"/>)",
                                            radius));
    }

    // The attributes and children of a plain SVG definition, with its palette names resolved.
    std::string CopyContents(pugi::xml_node node, const Scope& scope)
    {
        std::string svg;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            const bool isColor = IsOneOf(key, {"fill", "stroke", "stop-color", "flood-color"});
            // The old id is dropped because Define gives a new one; definitions from different
            // files could otherwise clash.
            if (key != "id")
                svg += fmt::format(R"( {}="{}")", key, isColor ? Paint(attribute.value(), scope) : attribute.value());
        }
        svg += '>';
        for (const pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                svg += fmt::format("<{0}{1}</{0}>", child.name(), CopyContents(child, scope));
        return svg;
    }

    std::string Define(std::string_view tag, const std::string& contents)
    {
        // These ids start with "d" and those of PaintShape with "_", so the two counters cannot
        // collide in one sprite.
        _definitions += fmt::format(R"(<{0} id="d{1}"{2}</{0}>)", tag, ++_lastId, contents);
        return fmt::format("url(#d{})", _lastId);
    }

    DrawingLibrary& _library;
    const Palette& _palette;
    std::string _definitions;
    unsigned _take = 0;
    int _lastId = 0;
};

} // namespace

bool IsDrawable(pugi::xml_node node)
{
    return node.type() == pugi::node_element &&
           !IsOneOf(node.name(), {"defs", "symbol", "title", "desc", "metadata", "linearGradient", "radialGradient",
                                  "clipPath", "mask", "filter", "pattern"});
}

std::string ReadSpriteSvg(DrawingLibrary& library, const DrawingLibrary::Part& sprite, const Variant& variant)
{
    // A new reader for each sprite starts with no definitions and with ids from 1.
    return ShapeReader(library).ReadSprite(sprite, variant);
}

} // namespace Quorvale::Bake
