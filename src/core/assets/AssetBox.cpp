/*
 * Turns a box's JSON index into a sorted map from key to asset reference, whose text is fetched
 * only when GetAsset first asks for it. GetJson parses that text again on every call, so keep the
 * result where it is needed often.
 */
#include "core/assets/AssetBox.h"

#include "engine/files/Resources.h"

#include <fmt/core.h>

namespace Quorvale {

AssetBox::AssetBox(std::string_view boxName)
{
    for (const auto& [key, reference] : Engine::Resources::ReadJson(fmt::format("Boxes/{}.json", boxName)).Members())
        _assets.emplace(key, reference.AsString());
}

const std::string* AssetBox::GetAsset(std::string_view key) const
{
    const auto found = _assets.find(key);
    // Null can also mean that the key is known but its asset failed to load.
    return found != _assets.end() ? found->second.GetOrLoad() : nullptr;
}

Engine::Json AssetBox::GetJson(std::string_view key) const
{
    const std::string* text = GetAsset(key);
    return text ? Engine::Json::Parse(*text, std::string(key)) : Engine::Json();
}

std::vector<std::string> AssetBox::AssetIds() const
{
    std::vector<std::string> ids;
    ids.reserve(_assets.size());
    for (const auto& [key, reference] : _assets)
        ids.push_back(key);
    return ids;
}

} // namespace Quorvale
