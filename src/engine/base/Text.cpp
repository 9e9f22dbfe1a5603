#include "engine/base/Text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace Quorvale::Engine::Text {
namespace {

// Some standard libraries read only whole numbers with from_chars; for them the C library reads the rest, held to the
// same grammar: no sign but a minus, no hexadecimal, and nothing left over. A stream would do as well, at the cost of
// a locale made for each number, which was most of the time of reading the item tables on a page. The C library's
// decimal point is the classic one, as the game never sets a locale.
template <class Number>
std::optional<Number> ParseWithLibc(std::string_view text)
{
    if (text.empty() || text.front() == '+' || text.front() == ' ')
        return std::nullopt;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const Number number = std::is_same_v<Number, float> ? std::strtof(terminated.c_str(), &end)
                                                        : static_cast<Number>(std::strtod(terminated.c_str(), &end));
    if (errno == ERANGE || end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return number;
}

template <class Number>
std::optional<Number> ParseWithCharconv(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

template <class Number>
std::optional<Number> Parse(std::string_view text)
{
    text = Trim(text);
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
    if constexpr (std::is_floating_point_v<Number>)
        return ParseWithLibc<Number>(text);
    else
#endif
        return ParseWithCharconv<Number>(text);
}

} // namespace

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (std::size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::optional<int> ParseInt(std::string_view text)
{
    return Parse<int>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return Parse<float>(text);
}

} // namespace Quorvale::Engine::Text
