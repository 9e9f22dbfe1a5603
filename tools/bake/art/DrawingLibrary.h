#pragma once

#include "Palette.h"
#include "Sprite.h"

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Quorvale::Bake {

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

    // "#id", or "other.svg#id" relative to `file`.
    Part FindPart(const std::filesystem::path& file, const std::string& reference);

private:
    struct Document {
        pugi::xml_document xml;
        std::map<std::string, pugi::xml_node> parts;
    };

    const Document& Open(const std::filesystem::path& file);
    void ReadSprites(const std::filesystem::path& file, pugi::xml_node node, std::vector<Sprite>& sprites);

    Palette _palette;
    std::map<std::filesystem::path, Document> _documents;
};

} // namespace Quorvale::Bake
