#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Bake {

using Rgb = glm::dvec3; // 0..1

// The four tones of one material.
struct Ramp {
    Rgb line, dark, base, light;

    static Ramp FromBase(Rgb base);
    Ramp Darker() const;
    Ramp Lighter() const;
};

// Names that a drawing has bound to other ramps, such as main=gold.
using RampBindings = std::map<std::string, Ramp, std::less<>>;

class Palette final {
public:
    explicit Palette(const std::filesystem::path& file);

    // "wood", "wood-" (darker), "wood+" (lighter) or "wood~sky30" (30% of the way to sky).
    Ramp FindRamp(std::string_view name, const RampBindings& bindings = {}) const;

    // "wood", "wood.dark" or "wood.dark/50" (half transparent), as an SVG colour.
    std::string SvgColor(std::string_view name, const RampBindings& bindings = {}) const;

    const std::vector<std::string>& Names() const { return _names; }

private:
    RampBindings _ramps;
    std::vector<std::string> _names;
};

std::string ToHex(Rgb color);

} // namespace Quorvale::Bake
