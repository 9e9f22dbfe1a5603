#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Engine {

// What has been loaded by name since the engine started, the missing as null.
struct AssetCache {
    std::map<std::string, TexturePtr> textures;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;
    std::map<std::string, MaterialPtr> materials;
    // The atlases' index files, listed at the first atlas's load: the data's names stay as they are for as long as
    // the game runs, and a listing costs a page a call out of the program for each file.
    std::optional<std::vector<std::string>> atlasIndexes;

    static AssetCache& Instance()
    {
        static AssetCache cache;
        return cache;
    }
};

} // namespace Quorvale::Engine
