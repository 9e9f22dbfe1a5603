#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Bake {

// The non-empty pieces of `text` between any of `separators`.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators = " \t\r\n");

// Numbers parted by spaces, commas or a sign, as SVG writes them. Throws ArtError on anything else.
std::vector<double> ParseNumbers(std::string_view text);

} // namespace Quorvale::Bake
