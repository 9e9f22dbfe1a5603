/*
 * Keeps a table of named callbacks and answers a question by calling the one its first word names
 * with the rest of the text.
 */
#include "engine/base/Probes.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace Quorvale::Engine::Probes {
namespace {

// Made at first use, so it is ready even for a Set during static start. std::less<> lets find take
// a string_view without building a string.
std::map<std::string, Reader, std::less<>>& All()
{
    static std::map<std::string, Reader, std::less<>> probes;
    return probes;
}

} // namespace

void Set(std::string name, Reader read)
{
    if (name.empty() || name.find(' ') != std::string::npos)
        throw std::invalid_argument("A probe's name is one word, not \"" + name + "\"");
    All().insert_or_assign(std::move(name), std::move(read));
}

std::optional<std::string> Read(std::string_view question)
{
    const std::size_t space = question.find(' ');
    // Without a space the count is npos, which takes the whole question.
    const auto probe = All().find(question.substr(0, space));
    if (probe == All().end())
        return std::nullopt;
    return probe->second(space == std::string_view::npos ? std::string_view() : question.substr(space + 1));
}

} // namespace Quorvale::Engine::Probes
