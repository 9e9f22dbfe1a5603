/*
 * Keeps a map of loaded bundles and finds assets in it by bundle and asset name. The build
 * target's own bundle must come first, through Init or LoadAllAtOnce, because it holds the
 * manifest that names the others. Lookups never load a bundle; they see only what the loading
 * functions have put in the map.
 */
#include "core/assets/BundleManager.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/files/Bundle.h"
#include "engine/files/Files.h"

#include <map>
#include <vector>

namespace Quorvale::BundleManager {
namespace {

// Map nodes do not move and nothing is erased, so a pointer from LoadBundle stays valid as more
// bundles are added.
std::map<std::string, Engine::Bundle, std::less<>> loadedBundles;

// Answers whether the bundle had to be read.
bool LoadBundleCore(std::string_view name)
{
    const std::string key = Engine::Text::ToLower(name);
    if (loadedBundles.contains(key))
        return false;
    // The path uses the name as given, while the key is lower case, which matters where file names
    // are case-sensitive.
    const auto path = Engine::Files::DataFolder() / "Bundles" / BuildTarget / name;
    loadedBundles.emplace(key, path);
    return true;
}

std::vector<std::string> ManifestNames()
{
    constexpr std::string_view Manifest = "AssetBundleManifest";
    // The name is lowered to match the key in the map, since LoadBundle compares it exactly.
    const std::string* text = LoadAssetFromBundle(Engine::Text::ToLower(BuildTarget), Manifest);
    std::vector<std::string> names;
    for (const Engine::Json& name : Engine::Json::Parse(text ? *text : "", std::string(Manifest)).Elements())
        names.push_back(name.AsString());
    return names;
}

} // namespace

Engine::Routine Init()
{
    if (LoadBundleCore(BuildTarget))
        co_await Engine::NextFrame{};
}

Engine::Routine LoadAllBundleHeadersAsync(std::function<void(float)> progressCallback)
{
    const std::vector<std::string> names = ManifestNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Bundles that are already loaded cost no frame, so a second run passes straight through.
        if (LoadBundleCore(names[i]))
            co_await Engine::NextFrame{};
        // Reported after each bundle but counted from 0: four names give 0, 0.25, 0.5 and 0.75.
        if (progressCallback)
            Log::Guard("bundle progress", [&] { progressCallback(static_cast<float>(i) / names.size()); });
    }
}

void LoadAllAtOnce()
{
    LoadBundleCore(BuildTarget);
    for (const std::string& name : ManifestNames())
        LoadBundleCore(name);
}

const Engine::Bundle* LoadBundle(std::string_view bundleName)
{
    if (const auto found = loadedBundles.find(bundleName); found != loadedBundles.end())
        return &found->second;
    Log::Error("[BundleManager] - LoadBundle bundle {} does not exists :(", bundleName);
    return nullptr;
}

const std::string* LoadAssetFromBundle(std::string_view bundleName, std::string_view assetName)
{
    const Engine::Bundle* bundle = LoadBundle(bundleName);
    return bundle ? bundle->Find(assetName) : nullptr;
}

} // namespace Quorvale::BundleManager
