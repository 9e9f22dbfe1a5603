/*
 * Splits text from attributes into words and numbers, both without empty entries.
 */
#include "bake/art/Words.h"

#include "bake/art/ArtError.h"

#include <cctype>
#include <charconv>

namespace Quorvale::Bake {

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators)
{
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const size_t end = text.find_first_of(separators, start);
        words.emplace_back(text.substr(start, end - start));
        // After the last word `end` is npos; substr then stops at the end of the text, and this
        // search returns npos, which ends the loop.
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

std::vector<double> ParseNumbers(std::string_view text)
{
    std::vector<double> numbers;
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at != end;) {
        // from_chars takes no leading plus, so it is skipped. A minus stays and starts the next
        // number: "10-5" gives 10 and -5.
        if (*at == ',' || *at == '+' || std::isspace(static_cast<unsigned char>(*at))) {
            ++at;
            continue;
        }
        const auto [next, error] = std::from_chars(at, end, numbers.emplace_back());
        if (error != std::errc())
            throw ArtError("\"{}\" is not a list of numbers", text);
        at = next;
    }
    return numbers;
}

} // namespace Quorvale::Bake
