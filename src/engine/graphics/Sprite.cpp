/*
 * Finds sprites by path and works out their texture coordinates and world sizes. The first request
 * for an atlas reads each index and picture that belongs to its name, builds the sprites and
 * leaves the atlas in the AssetCache, where later requests find it. The listing of the atlas
 * folder is kept there too.
 */
#include "engine/graphics/Sprite.h"

#include "engine/files/Files.h"
#include "engine/files/Resources.h"
#include "engine/graphics/AssetCache.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Quorvale::Engine {

SpritePtr Sprite::Find(std::string_view path)
{
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return nullptr;
    // Only the first slash divides: "Ui/a/b" asks the atlas "Ui" for "a/b". Load returns an atlas
    // even when there are no pictures, so the result needs no null check.
    return SpriteAtlas::Load(std::string(path.substr(0, slash)))->Find(path.substr(slash + 1));
}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    return std::make_shared<Sprite>(Sprite{{}, std::move(texture), rect, pivot, {}, pixelsPerUnit});
}

Rect Sprite::Uv() const
{
    return Rect::FromMinMax(rect.Min() / texture->Size(), rect.Max() / texture->Size());
}
Vector2 Sprite::Size() const
{
    return rect.Size() / pixelsPerUnit;
}
Rect Sprite::LocalRect() const
{
    // A sprite of 128 by 64 pixels at 64 per unit is 2 by 1; with the pivot at (0.5, 0) it reaches
    // from (-1, 0) to (1, 1).
    return Rect::FromMinMax(-pivot * Size(), (1.0f - pivot) * Size());
}

namespace {

constexpr std::string_view AtlasFolder = "Art/Atlases/";
constexpr std::string_view IndexSuffix = ".json";

const std::vector<std::string>& AtlasIndexes()
{
    std::optional<std::vector<std::string>>& listed = AssetCache::Instance().atlasIndexes;
    // An empty optional means not listed yet, while an empty list is an answer and is kept.
    if (!listed) {
        listed.emplace();
        for (const Files::Path& entry : Files::List(Files::DataFolder() / AtlasFolder)) {
            std::string file = entry.filename().string();
            if (file.ends_with(IndexSuffix))
                listed->push_back(std::string(AtlasFolder) + file);
        }
    }
    return *listed;
}

// The pictures that an atlas's sprites are spread over: "Art/Atlases/Ui", and beside it those of the sprites that
// are drawn apart from the rest ("Art/Atlases/UiScreens"), which leave the device while none of them is drawn.
std::vector<std::string> PicturesOfAtlas(const std::string& name)
{
    const std::string path = std::string(AtlasFolder) + name;
    std::vector<std::string> pictures;
    const std::vector<std::string>& indexes = AtlasIndexes();
    // Binary search holds only while the list is in ascending order; AtlasIndexes keeps the order
    // of Files::List. The atlas's own picture goes in before the others, as Pictures() promises.
    if (std::ranges::binary_search(indexes, path + std::string(IndexSuffix)))
        pictures.push_back(path);
    for (const std::string_view each : indexes) {
        // The capital marks where a second word begins: "Ui" takes in "UiScreens" but not "Uinta".
        // The length test comes first, so that the character after the path exists.
        if (each.size() > path.size() + IndexSuffix.size() && each.starts_with(path) &&
            std::isupper(static_cast<unsigned char>(each[path.size()])))
            pictures.emplace_back(each.substr(0, each.size() - IndexSuffix.size()));
    }
    return pictures;
}

} // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& name)
{
    auto& cached = AssetCache::Instance().atlases[name];
    if (cached)
        return cached;

    const auto atlas = std::make_shared<SpriteAtlas>();
    for (const std::string& path : PicturesOfAtlas(name)) {
        // The index is the picture's description as well: it is read once, for both.
        const Json index = Resources::ReadJson(path + ".json");
        const TexturePtr texture = Texture::Load(path + ".png", index);
        if (!texture)
            continue;
        // Smaller levels only for an atlas that is drawn smaller than it is.
        texture->SetFilter(index["levels"].AsInt(3) > 1 ? TextureFilter::Mipmapped : TextureFilter::Linear);
        atlas->_pictures.push_back(texture);
        for (const auto& [spriteName, entry] : index["sprites"].Members()) {
            const Vector4 fromTop = entry["rect"].AsVector4();
            // The index counts y down from the top, a Rect up from the bottom: in a picture 256
            // high, y 10 and height 20 give 256 - 10 - 20 = 226.
            const Rect rect{fromTop.x, texture->Size().y - fromTop.y - fromTop.w, fromTop.z, fromTop.w};
            const auto insets = [&](std::string_view key) {
                // A missing key must stay apart from four zeros, which in `empty` would say that
                // nothing of the sprite shows.
                return entry.Has(key) ? std::optional(entry[key].AsVector4()) : std::nullopt;
            };
            // A name that occurs in several pictures ends up with the sprite of the last one read.
            atlas->_sprites[spriteName] = std::make_shared<Sprite>(Sprite{
                spriteName, texture, rect, entry["pivot"].AsVector2(Vector2(0.5f)), entry["border"].AsVector4(),
                index["pixelsPerUnit"].AsFloat(64), entry["hollow"].AsBool(), insets("empty"), insets("opaque")});
        }
    }
    return cached = atlas;
}

SpritePtr SpriteAtlas::Find(std::string_view name) const
{
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

} // namespace Quorvale::Engine
