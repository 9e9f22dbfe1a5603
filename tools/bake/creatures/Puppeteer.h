#pragma once

#include "bake/art/Picture.h"
#include "engine/animation/RigData.h"
#include "engine/base/Json.h"
#include "engine/math/Vector2.h"

#include <map>
#include <string>
#include <string_view>

namespace Quorvale::Bake {

// Draws posed bodies from the baked atlases.
class Puppeteer final {
public:
    struct Pose {
        std::string_view clip;
        float time;
    };

    explicit Puppeteer(std::filesystem::path atlasFolder) : _folder(std::move(atlasFolder)) {}

    bool HasSprite(const std::string& path) { return !Describe(path).IsNull(); }

    // In front of the creature's box, with a red dot for each part that has no picture.
    Picture Draw(const Engine::RigData& rig, Pose pose, Vector2 boxSize);

private:
    struct Atlas {
        Engine::Json index;
        std::shared_ptr<cairo_surface_t> image;
    };

    const Atlas& LoadAtlas(const std::string& stem);
    const Atlas* AtlasOf(const std::string& path); // null when no picture of the atlas holds the sprite
    Engine::Json Describe(const std::string& path);
    void DrawPart(cairo_t* pen, const Engine::RigData::Bone& part);

    std::filesystem::path _folder;
    std::map<std::string, Atlas> _atlases;
};

} // namespace Quorvale::Bake
