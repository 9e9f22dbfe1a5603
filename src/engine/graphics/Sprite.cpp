#include "engine/graphics/Sprite.h"

#include "engine/files/Resources.h"
#include "engine/graphics/AssetCache.h"

namespace Quorvale::Engine {

SpritePtr Sprite::Find(std::string_view path)
{
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return nullptr;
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
    return Rect::FromMinMax(-pivot * Size(), (1.0f - pivot) * Size());
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& name)
{
    auto& cached = AssetCache::Instance().atlases[name];
    if (cached)
        return cached;

    const auto atlas = std::make_shared<SpriteAtlas>();
    const std::string path = "Art/Atlases/" + name;
    // The index is the picture's description as well: it is read once, for both.
    const Json index = Resources::Exists(path + ".json") ? Resources::ReadJson(path + ".json") : Json();
    if (const TexturePtr texture = index.IsNull() ? nullptr : Texture::Load(path + ".png", index)) {
        // Smaller levels only for an atlas that is drawn smaller than it is.
        texture->SetFilter(index["levels"].AsInt(3) > 1 ? TextureFilter::Mipmapped : TextureFilter::Linear);
        for (const auto& [spriteName, entry] : index["sprites"].Members()) {
            const Vector4 fromTop = entry["rect"].AsVector4();
            const Rect rect{fromTop.x, texture->Size().y - fromTop.y - fromTop.w, fromTop.z, fromTop.w};
            atlas->_sprites[spriteName] =
                std::make_shared<Sprite>(Sprite{spriteName, texture, rect, entry["pivot"].AsVector2(Vector2(0.5f)),
                                                entry["border"].AsVector4(), index["pixelsPerUnit"].AsFloat(64)});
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
