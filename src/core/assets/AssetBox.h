#pragma once

#include "core/assets/AssetRef.h"
#include "engine/base/Json.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale {

// The bundled assets of one kind, each under the name of its source file without the extension. Main thread.
class AssetBox final {
public:
    // Reads the index that the bake wrote for the box, such as "ItemBox".
    explicit AssetBox(std::string_view boxName);

    // A key that the box does not hold gives null, or a null value, without a message.
    const std::string* GetAsset(std::string_view key) const;
    Engine::Json GetJson(std::string_view key) const;

    std::vector<std::string> AssetIds() const;

private:
    std::map<std::string, AssetRef, std::less<>> _assets;
};

} // namespace Quorvale
