/*
 * Keeps the settings as text in a sorted map and parses them at each read, while a change rewrites
 * the whole file from the map. Reload has to come before the first set, or the file loses the keys
 * it held.
 */
#include "engine/files/Preferences.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/files/Files.h"

#include <cmath>
#include <map>

namespace Quorvale::Engine::Preferences {
namespace {

std::map<std::string, std::string, std::less<>> values;
bool unsaved = false;

Files::Path FilePath()
{
    return Files::PersistentFolder() / "settings.ini";
}

std::string_view TextOf(std::string_view key)
{
    const auto found = values.find(key);
    return found != values.end() ? std::string_view(found->second) : std::string_view();
}

void Set(std::string_view key, std::string text)
{
    // A missing key reads as empty text, which a number's text never is, so a new key gets stored.
    // After a failed write even an unchanged value goes on, to try the file again.
    if (TextOf(key) == text && !unsaved)
        return;
    values[std::string(key)] = std::move(text);
    std::string file;
    for (const auto& [name, value] : values)
        file += fmt::format("{}={}\n", name, value);
    unsaved = !Log::Guard("saving the settings", [&] { Files::WriteAtomically(FilePath(), AsBytes(file)); });
}

} // namespace

bool HasKey(std::string_view key)
{
    return values.contains(key);
}

int GetInt(std::string_view key, int fallback)
{
    return Text::ParseInt(TextOf(key)).value_or(fallback);
}

float GetFloat(std::string_view key, float fallback)
{
    const float value = Text::ParseFloat(TextOf(key)).value_or(fallback);
    return std::isfinite(value) ? value : fallback;
}

void SetInt(std::string_view key, int value)
{
    Set(key, std::to_string(value));
}

void SetFloat(std::string_view key, float value)
{
    // The shortest digits that read back as the same float: 0.1f is stored as 0.1.
    Set(key, fmt::format("{}", value));
}

void Reload()
{
    values.clear();
    unsaved = false;
    Log::Guard("reading the settings", [] {
        const std::string file = Files::ReadText(FilePath()).value_or("");
        for (const std::string_view line : Text::Split(file, '\n')) {
            // Splits at the first equals sign, so a value may hold more of them. Of a repeated key
            // the first line wins, as emplace keeps what is there.
            const std::size_t equals = line.find('=');
            if (equals != std::string_view::npos)
                values.emplace(Text::Trim(line.substr(0, equals)), Text::Trim(line.substr(equals + 1)));
        }
    });
}

} // namespace Quorvale::Engine::Preferences
