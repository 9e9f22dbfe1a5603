/*
 * Builds materials from their JSON files and keeps one for each name in the asset cache, so that
 * all who load it share one object and see changes made to it. A variant with another picture is a
 * separate object, which is not put in the cache.
 */
#include "engine/graphics/Material.h"

#include "engine/files/Resources.h"
#include "engine/graphics/AssetCache.h"

namespace Quorvale::Engine {

MaterialPtr Material::Load(const std::string& name)
{
    const auto [entry, isNew] = AssetCache::Instance().materials.try_emplace(name);
    const std::string path = "Materials/" + name + ".json";
    // A name sought before gives what was stored then. A missing file leaves the new entry null,
    // so it is not sought again while that entry stays.
    if (!isNew || !Resources::Exists(path))
        return entry->second;

    const Json json = Resources::ReadJson(path);
    const auto material = std::make_shared<Material>();
    material->name = std::filesystem::path(name).filename();
    material->shader = json["shader"].AsString();
    material->blend = json["blend"].AsEnum(BlendMode::Alpha);
    if (json.Has("texture"))
        material->mainTexture = Texture::Load(json["texture"].AsString());
    // The sampling is the picture's, which other materials may share: those that draw from one picture name the same.
    if (json.Has("filter") && material->mainTexture)
        material->mainTexture->SetFilter(json["filter"].AsEnum<TextureFilter>());
    for (const auto& [uniform, value] : json["values"].Members()) {
        if (value.IsNumber())
            material->SetFloat(uniform, value.AsFloat());
        else
            material->SetVector(uniform, value.AsVector4());
    }
    return entry->second = material;
}

MaterialPtr Material::WithTexture(const std::string& path) const
{
    // Cloned first, so that a shared material keeps its own picture.
    MaterialPtr material = Clone();
    material->mainTexture = Texture::Load(path);
    if (material->mainTexture && mainTexture)
        material->mainTexture->SetFilter(mainTexture->Filter());
    return material;
}

} // namespace Quorvale::Engine
