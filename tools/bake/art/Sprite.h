#pragma once

#include "bake/art/Geometry.h"
#include "bake/art/Words.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Quorvale::Bake {

// One drawing as plain SVG, ready to render.
struct Sprite {
    std::string name;
    std::filesystem::path file;
    std::string svg;             // elements, without the enclosing <svg>
    std::optional<Extent> view;  // none: as large as what is drawn
    double scale = 1;            // pixels for each unit of the drawing
    std::optional<Point> pivot;  // 0..1 from the lower left
    std::optional<Point> origin; // the pivot as a point of the drawing
    std::array<double, 4> border{};
    std::map<std::string, std::string, std::less<>> attributes; // all that the sprite and its file's root carry

    std::string Attribute(std::string_view key) const
    {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }

    double Number(std::string_view key, double fallback) const
    {
        const auto numbers = ParseNumbers(Attribute(key));
        return numbers.empty() ? fallback : numbers[0];
    }
};

} // namespace Quorvale::Bake
