#include "engine/graphics/Texture.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/graphics/AssetCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <utility>

namespace Quorvale::Engine {

TexturePtr Texture::Load(const std::string& path)
{
    const auto [entry, isNew] = AssetCache::Instance().textures.try_emplace(path);
    if (!isNew)
        return entry->second;

    TexturePtr texture(new Texture);
    texture->_undecodedFile = Files::DataFolder() / path;
    if (stbi_info(texture->_undecodedFile.c_str(), &texture->_image.width, &texture->_image.height, nullptr))
        entry->second = std::move(texture);
    else
        Log::Warning("Cannot read the picture {}", path);
    return entry->second;
}

TexturePtr Texture::Create(int width, int height, Color32 fill)
{
    return Create(Image::Filled(width, height, fill));
}

TexturePtr Texture::Create(Image image)
{
    TexturePtr texture(new Texture);
    texture->_image = std::move(image);
    return texture;
}

Image& Texture::Pixels()
{
    if (!_undecodedFile.empty()) {
        const std::filesystem::path file = std::exchange(_undecodedFile, {});
        Image decoded = Image::Load(file);
        if (decoded.pixels.empty()) {
            Log::Error("The picture {} is damaged", file.string());
            decoded = Image::Filled(Width(), Height(), {0, 0, 0, 0});
        }
        _image = std::move(decoded);
    }
    return _image;
}

void Texture::Apply(PixelRect changed)
{
    if (changed.IsEmpty())
        return;
    const PixelRect before = _changes.IsEmpty() ? changed : _changes;
    const int left = std::max(std::min(before.x, changed.x), 0);
    const int bottom = std::max(std::min(before.y, changed.y), 0);
    const int right = std::min(std::max(before.x + before.width, changed.x + changed.width), Width());
    const int top = std::min(std::max(before.y + before.height, changed.y + changed.height), Height());
    _changes = {left, bottom, right - left, top - bottom};
}

PixelRect Texture::TakeChanges()
{
    return std::exchange(_changes, {});
}

} // namespace Quorvale::Engine
