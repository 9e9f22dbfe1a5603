#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Quorvale::Engine {

// A zip archive of named assets, read whole. Loading is for the main thread, and throws if the file is unreadable.
class Bundle final {
public:
    explicit Bundle(const std::filesystem::path& file);

    // Null when the bundle has no such asset.
    const std::string* Find(std::string_view assetName) const;

private:
    std::map<std::string, std::string, std::less<>> _assets;
};

} // namespace Quorvale::Engine
