/*
 * Turns layout text into plain trees that need no further lookup. The constructor reads the shared
 * colours and pieces once; Get and Expand then parse a source and give it to ToLayout. From the
 * root down, each node is merged with its pieces and any override for its name, has its arguments
 * filled in and its colours resolved, and passes its overrides on to its children. Get keeps its
 * results by name, while Expand works its text out on each call.
 */
#include "engine/ui/LayoutLibrary.h"

#include "engine/files/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace Quorvale::Engine::Ui {
namespace {

using Node = nlohmann::json;

constexpr int DeepestNesting = 40;

Node Parse(std::string_view text, std::string_view source)
{
    // The last flag lets the files contain comments. Errors are thrown again with the source in
    // front, as the parser knows only the position.
    try {
        return Node::parse(text, nullptr, true, true);
    } catch (const Node::exception& error) {
        throw std::runtime_error(std::string(source) + ": " + error.what());
    }
}

// Children add up, overrides and clips merge by name, and any other value is replaced.
void Merge(Node& base, const Node& over)
{
    // For "set" the update also merges nested objects, so two overrides of one node combine key by
    // key; a clip of the same name is replaced whole.
    for (const auto& [key, value] : over.items()) {
        const bool inBoth = base.contains(key);
        if (inBoth && key == "children")
            base[key].insert(base[key].end(), value.begin(), value.end());
        else if (inBoth && (key == "set" || key == "clips"))
            base[key].update(value, key == "set");
        else
            base[key] = value;
    }
}

// Puts the values of `arguments` in the place of each "$name". A member whose argument was not given is dropped, and
// with its "if" the whole node.
void Substitute(Node& node, const Node& arguments, std::set<std::string>& used)
{
    for (auto member = node.begin(); member != node.end();) {
        bool keep = true;
        if (member->is_structured()) {
            // Must be noted before the recursion, which erases an "if" whose argument is missing.
            // If erasing it afterwards finds nothing, the node goes. Only the presence of the
            // argument counts, not its value: false keeps the node too.
            const bool conditional = member->contains("if");
            Substitute(*member, arguments, used);
            keep = !conditional || member->erase("if") > 0;
        } else if (member->is_string() && member->get_ref<const std::string&>().starts_with('$')) {
            const std::string name = member->get<std::string>().substr(1);
            used.insert(name);
            keep = arguments.contains(name);
            if (keep)
                *member = arguments[name];
        }
        member = keep ? std::next(member) : node.erase(member);
    }
}

} // namespace

struct LayoutLibrary::Shared {
    Node WithPieces(Node node, int depth) const
    {
        if (depth > DeepestNesting)
            throw std::runtime_error("A layout piece contains itself");
        // "use" is one name or a list. Later pieces win over earlier ones, and the node's own
        // members over all of them.
        const Node uses = node.value("use", Node::array());
        node.erase("use");
        Node merged = Node::object();
        for (const std::string name : uses.is_array() ? uses : Node::array({uses})) {
            if (!pieces.contains(name))
                throw std::runtime_error("There is no layout or layout piece " + name);
            Merge(merged, WithPieces(pieces[name], depth + 1));
        }
        Merge(merged, node);
        return merged;
    }

    Node Expand(const Node& source, const Node& outerOverrides, int depth) const
    {
        Node node = WithPieces(source, depth);
        if (const auto patch = outerOverrides.find(node.value("name", "")); patch != outerOverrides.end())
            Merge(node, WithPieces(*patch, depth));

        std::set<std::string> used;
        // The node's own members are the arguments, read from a copy because the node changes
        // meanwhile. A piece with "text": "$label", used by a node with "label": "Play", gives
        // "text": "Play". Pieces used by children are not merged yet, so their names are looked up
        // in the child later.
        Substitute(node, Node(node), used);
        // Members that served as arguments are no keys of the layout and go once they are filled
        // in.
        for (const std::string& argument : used)
            node.erase(argument);
        // After the substitution, so that a colour given as an argument may be a name too.
        NameColours(node);

        Node overrides = node.value("set", Node::object());
        node.erase("set");
        // Overrides from further out win over those of this node, and both reach descendants at
        // any depth.
        overrides.update(outerOverrides, true);
        if (node.contains("children")) {
            // Nested children count towards the same limit as nested pieces, which also stops a
            // piece whose child uses that piece again.
            for (Node& child : node["children"])
                child = Expand(child, overrides, depth + 1);
        }
        return node;
    }

    void NameColours(Node& node) const
    {
        const auto resolve = [&](Node& colour) {
            if (colour.is_string() && colours.contains(colour))
                colour = Node(colours[colour.get<std::string>()]);
        };
        if (node.contains("color"))
            resolve(node["color"]);
        if (node.contains("outline"))
            resolve(node["outline"][1]);
    }

    Json ToLayout(Node source, const std::string& name) const
    {
        Node expanded = Expand(source, Node::object(), 0);
        // Takes effect only where the root has no name of its own.
        expanded.emplace("name", name);
        // Its members in the order that its text would list them, as the expanded tree keeps them by name.
        return Json::Adopt(nlohmann::ordered_json(std::move(expanded)), "Layout " + name);
    }

    Node colours = Node::object();
    Node pieces = Node::object();
};

LayoutLibrary::LayoutLibrary() : _shared(std::make_unique<Shared>())
{
    for (const std::string& path : Resources::List("Layouts/shared")) {
        const Node file = Parse(Resources::ReadText(path), path);
        _shared->colours.update(file.value("colors", Node::object()));
        // Kept in a variable because items() only refers to the object it walks over.
        const Node pieces = file.value("pieces", Node::object());
        for (const auto& [name, piece] : pieces.items()) {
            if (!_shared->pieces.emplace(name, piece).second)
                throw std::runtime_error(fmt::format("{}: there is another piece called {}", path, name));
        }
    }
}

// Defined here, where Shared is complete, as the unique_ptr has to delete it.
LayoutLibrary::~LayoutLibrary() = default;

const Json& LayoutLibrary::Get(std::string_view name)
{
    if (const auto known = _expanded.find(name); known != _expanded.end())
        return known->second;
    const std::string key(name);
    const std::string path = "Layouts/" + key + ".json";
    // A file comes before a piece of the same name. Without a file, a node that merely uses the
    // piece stands in, and WithPieces throws if there is none.
    Node source = Resources::Exists(path) ? Parse(Resources::ReadText(path), path) : Node{{"use", key}};
    // The right side runs first, so a faulty layout leaves no entry behind. References given out
    // earlier stay valid, since a map does not move its entries.
    return _expanded[key] = _shared->ToLayout(std::move(source), key);
}

Json LayoutLibrary::Expand(std::string_view json) const
{
    return _shared->ToLayout(Parse(json, "Layout"), "Layout");
}

} // namespace Quorvale::Engine::Ui
