#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

#include <map>
#include <string>

namespace Quorvale::Engine {

// What has been loaded by name since the engine started, the missing as null.
struct AssetCache {
    std::map<std::string, TexturePtr> textures;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;
    std::map<std::string, MaterialPtr> materials;

    static AssetCache& Instance()
    {
        static AssetCache cache;
        return cache;
    }
};

} // namespace Quorvale::Engine
