#pragma once

#include "bake/art/Palette.h"
#include "bake/art/Sprite.h"

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Quorvale::Bake {

struct Variant {
    std::string name;
    std::string colors; // as the colors attribute
    unsigned take = 0;  // deals every <scatter vary="1"> anew
};

// The SVG files of content/art, read on demand. docs/art.md describes what they may hold.
class DrawingLibrary final {
public:
    struct Part {
        pugi::xml_node node;
        std::filesystem::path file;
    };

    explicit DrawingLibrary(const std::filesystem::path& artFolder);

    const Palette& GetPalette() const { return _palette; }

    // Every sprite of the folder's SVG files, variants included, in the order of file names.
    std::vector<Sprite> ReadFolder(const std::filesystem::path& folder);

    // One variant of the sprite `id`, whatever variants the file lists.
    Sprite ReadSprite(const std::filesystem::path& file, const std::string& id, const Variant& variant);

    pugi::xml_node Root(const std::filesystem::path& file) { return Open(file).xml.document_element(); }

    // "#id", or "other.svg#id" relative to `file`.
    Part FindPart(const std::filesystem::path& file, const std::string& reference);

private:
    struct Document {
        pugi::xml_document xml;
        std::map<std::string, pugi::xml_node> parts;
    };

    const Document& Open(const std::filesystem::path& file);
    Sprite ReadSprite(const Part& part, std::string name, const Variant& variant);
    void ReadSprites(const std::filesystem::path& file, pugi::xml_node node, std::vector<Sprite>& sprites);

    Palette _palette;
    std::map<std::filesystem::path, Document> _documents;
};

} // namespace Quorvale::Bake
