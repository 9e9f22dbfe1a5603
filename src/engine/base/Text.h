#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Byte-wise string helpers; case and white space mean ASCII. See Utf8.h for characters.
namespace Quorvale::Engine::Text {

std::string_view Trim(std::string_view text);
// Keeps empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);

// The whole text, white space aside, must be the number.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace Quorvale::Engine::Text
