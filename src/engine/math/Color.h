#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorvale {

// Straight alpha, channels in 0..1. White by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;

    // t is clamped to 0..1.
    static Color Lerp(Color from, Color to, float t);
};

// Bytes in the order of an RGBA8 pixel. White by default.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color32 From(Color color)
    {
        const auto byte = [](float value) {
            return static_cast<std::uint8_t>(value >= 1 ? 255 : value > 0 ? value * 255 + 0.5f : 0);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color32> Parse(std::string_view text);

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

} // namespace Quorvale
