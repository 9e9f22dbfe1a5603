/*
 * Reads which atlas each picture is assigned to, then answers lookups by exact name or by prefix.
 */
#include "bake/art/AtlasTable.h"

#include "bake/art/ArtError.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Quorvale::Bake {

std::map<std::string, std::string> ReadAtlasTable(const std::filesystem::path& file,
                                                  const std::function<bool(const std::string&)>& isKnown,
                                                  std::string_view what, Fingerprint& fingerprint)
{
    // Turns the table round: {"Sand": ["Dune*"]} becomes Dune* -> Sand.
    std::map<std::string, std::string> endings;
    if (!std::filesystem::exists(file))
        return endings;
    std::ifstream stream(file);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Added before parsing, so any edit to the table changes the fingerprint, even one of spacing.
    fingerprint.Add(text);
    // With exceptions off, broken JSON gives a discarded value, which is no object and ends in the
    // error below.
    const auto table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object())
        throw ArtError("{}: is not a table of atlases", file.string());
    for (const auto& [ending, names] : table.items()) {
        if (ending.empty() || !names.is_array())
            throw ArtError("{}: \"{}\" is not a list of {}s", file.string(), ending, what);
        for (const auto& name : names) {
            const std::string picture = name.is_string() ? name.get<std::string>() : "";
            if (!isKnown(picture))
                throw ArtError("{}: there is no {} \"{}\" in this folder", file.string(), what, picture);
            // Also refuses a name listed twice in the same atlas.
            if (!endings.emplace(picture, ending).second)
                throw ArtError("{}: \"{}\" is in more than one atlas", file.string(), picture);
        }
    }
    return endings;
}

std::string EndingOf(const std::map<std::string, std::string>& endings, const std::string& picture)
{
    if (const auto found = endings.find(picture); found != endings.end())
        return found->second;
    // An exact name has won by now. Among patterns the first in map order wins, not the longest:
    // for Dune1, Du* comes before Dune*.
    for (const auto& [name, ending] : endings)
        if (name.ends_with('*') && picture.starts_with(std::string_view(name).substr(0, name.size() - 1)))
            return ending;
    return "";
}

} // namespace Quorvale::Bake
