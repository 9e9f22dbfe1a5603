/*
 * Turns SVG files into sprites. A file is parsed once and kept with an index of its parts by id;
 * the sprites of a folder are expanded into their variants, and each is read with its attributes,
 * frame and drawing. FindPart opens other files as references name them. The nodes handed out
 * point into the kept documents, so the library must outlive them, and as the cache is filled
 * without a lock, one thread at a time may use it.
 */
#include "bake/art/DrawingLibrary.h"

#include "bake/art/ArtError.h"
#include "bake/art/ShapeReader.h"
#include "bake/art/Words.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

// One number stands for all `count`, so a border of "8" gives 8 8 8 8. No numbers give an empty
// result, which callers take as not set.
std::vector<double> Numbers(const Sprite& sprite, std::string_view key, size_t count)
{
    auto numbers = ParseNumbers(sprite.Attribute(key));
    if (numbers.size() == 1)
        numbers.resize(count, numbers[0]);
    if (!numbers.empty() && numbers.size() != count)
        throw ArtError("{} needs {} numbers", key, count);
    return numbers;
}

// A view is a corner and a size: "10 20 100 50" reaches from 10 20 to 110 70. A size alone starts
// at 0 0 and counts only without a view. Whatever is not set keeps the default of Sprite.
void ReadFrame(Sprite& sprite)
{
    if (const auto n = Numbers(sprite, "view", 4); !n.empty())
        sprite.view = Extent{{n[0], n[1]}, {n[0] + n[2], n[1] + n[3]}};
    else if (const auto size = Numbers(sprite, "size", 2); !size.empty())
        sprite.view = Extent{{0, 0}, {size[0], size[1]}};
    if (const auto n = Numbers(sprite, "scale", 1); !n.empty())
        sprite.scale = n[0];
    if (const auto n = Numbers(sprite, "pivot", 2); !n.empty())
        sprite.pivot = Point(n[0], n[1]);
    if (const auto n = Numbers(sprite, "origin", 2); !n.empty())
        sprite.origin = Point(n[0], n[1]);
    std::ranges::copy(Numbers(sprite, "border", 4), sprite.border.begin());
}

// "Gold:gold,ruby" is the variant Gold, in which main is gold and trim is ruby.
Variant ParseVariant(const std::string& text)
{
    constexpr std::array Roles = {"main", "trim", "third"};
    const size_t colon = text.find(':');
    Variant variant{text.substr(0, colon), {}};
    const auto ramps = SplitWords(colon == std::string::npos ? "" : text.substr(colon + 1), ",");
    if (ramps.size() > Roles.size())
        throw ArtError("the variant \"{}\" has more than three colours", text);
    // Written as a colors attribute is: "gold,ruby" becomes "main=gold trim=ruby ".
    for (size_t i = 0; i < ramps.size(); ++i)
        variant.colors += fmt::format("{}={} ", Roles[i], ramps[i]);
    return variant;
}

// The first * of the id gives way to the variant's name; without one, the name goes to the end.
// With Gold, "Flag*Small" becomes "FlagGoldSmall" and "Flag" becomes "FlagGold".
std::string VariantName(std::string id, const std::string& variant)
{
    const size_t star = id.find('*');
    return star == std::string::npos ? id + variant : id.replace(star, 1, variant);
}

// Goes through all depths, a parent before its children. Of two equal ids, emplace keeps the first
// in the document.
void IndexParts(pugi::xml_node node, std::map<std::string, pugi::xml_node>& parts)
{
    for (const pugi::xml_node child : node.children()) {
        if (const auto id = child.attribute("id"))
            parts.emplace(id.value(), child);
        IndexParts(child, parts);
    }
}

} // namespace

DrawingLibrary::DrawingLibrary(const fs::path& artFolder) : _palette(artFolder / "palette.txt") {}

std::vector<Sprite> DrawingLibrary::ReadFolder(const fs::path& folder)
{
    // A directory is listed in no particular order; the set sorts the files, so that the sprites
    // come out in the same order each time.
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".svg")
            files.insert(entry.path());

    std::vector<Sprite> sprites;
    for (const fs::path& file : files) {
        const pugi::xml_node root = Root(file);
        // A file without a <sprite> at its top, but with something to draw there, is a sprite as a
        // whole.
        if (!root.child("sprite") && root.find_child([](pugi::xml_node child) { return IsDrawable(child); }))
            ReadSprites(file, root, sprites);
        for (const pugi::xml_node node : root.children("sprite"))
            ReadSprites(file, node, sprites);
    }

    // These views point into the names in `sprites`, which must not grow or move while they are in
    // use.
    std::set<std::string_view> names;
    for (const Sprite& sprite : sprites)
        if (!names.insert(sprite.name).second)
            throw ArtError("{}: there is already a sprite \"{}\" in this folder", sprite.file.string(), sprite.name);
    return sprites;
}

void DrawingLibrary::ReadSprites(const fs::path& file, pugi::xml_node node, std::vector<Sprite>& sprites)
{
    const std::string id = node.attribute("id").as_string(file.stem().c_str());
    // The node's own list replaces its parent's; the two are not joined.
    auto variants = SplitWords(node.attribute("variants").as_string(node.parent().attribute("variants").value()));
    // One variant without name or colours, so that a sprite that lists none is still read once.
    if (variants.empty())
        variants.emplace_back();

    for (const std::string& text : variants) {
        const Variant variant = ParseVariant(text);
        sprites.push_back(ReadSprite({node, file}, VariantName(id, variant.name), variant));
    }
}

// The id is looked up as the file writes it, a * included, and becomes the sprite's name without
// the variant's.
Sprite DrawingLibrary::ReadSprite(const fs::path& file, const std::string& id, const Variant& variant)
{
    return ReadSprite(FindPart(file, "#" + id), id, variant);
}

Sprite DrawingLibrary::ReadSprite(const Part& part, std::string name, const Variant& variant)
{
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.file = part.file;
    // The parent comes first, so that the sprite's own attributes replace those it shares with its
    // siblings.
    for (const pugi::xml_node source : {part.node.parent(), part.node})
        for (const pugi::xml_attribute attribute : source.attributes())
            sprite.attributes[attribute.name()] = attribute.value();
    try {
        ReadFrame(sprite);
        sprite.svg = ReadSpriteSvg(*this, part, variant);
    } catch (const ArtError& error) {
        throw ArtError("{}: sprite \"{}\": {}", part.file.string(), sprite.name, error.what());
    }
    return sprite;
}

DrawingLibrary::Part DrawingLibrary::FindPart(const fs::path& file, const std::string& reference)
{
    const size_t hash = reference.find('#');
    if (hash == std::string::npos)
        throw ArtError("the reference \"{}\" has no #", reference);
    // The path is the key of the cache: without normalizing, "a/../b.svg" and "b.svg" would be
    // parsed as two documents.
    const fs::path source = hash == 0 ? file : (file.parent_path() / reference.substr(0, hash)).lexically_normal();
    const auto& parts = Open(source).parts;
    const auto found = parts.find(reference.substr(hash + 1));
    if (found == parts.end())
        throw ArtError("{} has no part \"{}\"", source.filename().string(), reference.substr(hash + 1));
    return {found->second, source};
}

// Elements of a std::map stay where they are as it grows, so a document returned here remains
// valid while others are opened.
const DrawingLibrary::Document& DrawingLibrary::Open(const fs::path& file)
{
    if (const auto found = _documents.find(file); found != _documents.end())
        return found->second;

    std::ifstream in(file);
    if (!in)
        throw ArtError("{}: cannot be read", file.string());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    Document& document = _documents[file];
    if (const auto result = document.xml.load_buffer(text.data(), text.size()); !result) {
        // Otherwise the next call would find the broken document in the cache and return it as if
        // it had been read.
        _documents.erase(file);
        const auto line = 1 + std::ranges::count(text.substr(0, size_t(result.offset)), '\n');
        throw ArtError("{}:{}: {}", file.string(), line, result.description());
    }
    IndexParts(document.xml, document.parts);
    return document;
}

} // namespace Quorvale::Bake
