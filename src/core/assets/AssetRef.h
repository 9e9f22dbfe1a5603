#pragma once

#include <string>

namespace Quorvale {

// Names one asset of a bundle as "asset@bundle#anything", and finds it on first use.
class AssetRef final {
public:
    explicit AssetRef(std::string path) : _assetPath(std::move(path)) {}

    const std::string& Path() const { return _assetPath; }
    bool Empty() const { return _assetPath.empty(); }
    bool Loaded() const { return _asset != nullptr; }

    // The asset's text, valid for the rest of the process; null, and logged, when it cannot be had.
    const std::string* GetOrLoad() const;

private:
    std::string _assetPath;
    mutable const std::string* _asset = nullptr;
};

} // namespace Quorvale
