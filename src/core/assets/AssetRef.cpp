/*
 * Resolves a path to its asset's text through BundleManager and keeps the pointer for later calls.
 * A failure is not kept, so the next call searches and logs again.
 */
#include "core/assets/AssetRef.h"

#include "core/assets/BundleManager.h"
#include "engine/base/Log.h"

namespace Quorvale {

const std::string* AssetRef::GetOrLoad() const
{
    if (_asset)
        return _asset;
    const std::string_view path = _assetPath;
    const std::size_t at = path.find('@');
    const std::size_t hash = path.find('#');
    // A missing '@' is npos, never below hash, so both marks are required. "sword@items#7" asks
    // bundle "items" for "sword".
    if (hash != std::string_view::npos && at < hash)
        _asset = BundleManager::LoadAssetFromBundle(path.substr(at + 1, hash - at - 1), path.substr(0, at));
    if (!_asset)
        Log::Error("[AssetRef] - LoadAsset Failed: {}", path);
    return _asset;
}

} // namespace Quorvale
