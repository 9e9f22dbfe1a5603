#include "engine/graphics/Texture.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Resources.h"
#include "engine/graphics/AssetCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <utility>

namespace Quorvale::Engine {

TexturePtr Texture::Load(const std::string& path)
{
    return Load(path, nullptr);
}

TexturePtr Texture::Load(const std::string& path, const Json& description)
{
    return Load(path, &description);
}

TexturePtr Texture::Load(const std::string& path, const Json* description)
{
    const auto [entry, isNew] = AssetCache::Instance().textures.try_emplace(path);
    if (!isNew)
        return entry->second;

    TexturePtr texture(new Texture);
    texture->_file = Files::DataFolder() / path;
    texture->_path = path;
    const std::string stem = path.substr(0, path.rfind('.'));
    // A picture with a description needs no look into its file, which a compressed one never reads.
    const std::string describing = stem + ".json";
    const bool described =
        description ? texture->ReadDescription(*description)
                    : Resources::Exists(describing) && texture->ReadDescription(Resources::ReadJson(describing));
    if (!described && !stbi_info(texture->_file.c_str(), &texture->_width, &texture->_height, nullptr)) {
        Log::Warning("Cannot read the picture {}", path);
        return entry->second;
    }
    if (Resources::Exists(stem + ".astc"))
        texture->_compressedFile = stem + ".astc";
    return entry->second = std::move(texture);
}

// A description gives the whole picture's size, and may give the window of it that a cut picture's file holds, in
// pixels from its upper left. Answers whether it gave the size.
bool Texture::ReadDescription(const Json& description)
{
    if (!description.Has("size"))
        return false;
    const Vector2 whole = description["size"].AsVector2();
    _width = static_cast<int>(whole.x);
    _height = static_cast<int>(whole.y);
    if (description.Has("window")) {
        const Vector4 window = description["window"].AsVector4();
        const Rect fromBottom{window.x, whole.y - window.y - window.w, window.z, window.w};
        _window = Rect::FromMinMax(fromBottom.Min() / whole, fromBottom.Max() / whole);
    }
    return _width > 0 && _height > 0;
}

TexturePtr Texture::Create(int width, int height, Color32 fill)
{
    return Create(Image::Filled(width, height, fill));
}

TexturePtr Texture::Create(Image image)
{
    TexturePtr texture(new Texture);
    texture->_width = image.width;
    texture->_height = image.height;
    texture->_image = std::move(image);
    texture->_isWritten = true;
    return texture;
}

Image Texture::DecodeFile() const
{
    return Finished(Image::Load(_file));
}

// A damaged file shows as clear pixels of the size it should have had.
Image Texture::Finished(Image decoded) const
{
    if (decoded.pixels.empty()) {
        Log::Error("The picture {} is damaged", _file.string());
        const Vector2 held = _window.Size() * Size();
        decoded = Image::Filled(static_cast<int>(held.x), static_cast<int>(held.y), {0, 0, 0, 0});
    }
    return decoded;
}

const Image& Texture::Decoded()
{
    if (_decoding)
        _image = Finished(std::exchange(_decoding, {})->Take());
    else if (_image.pixels.empty() && !_file.empty())
        _image = DecodeFile();
    return _image;
}

bool Texture::DecodeSome(size_t pixels)
{
    if (HoldsPixels() || _file.empty())
        return true;
    if (!_decoding)
        _decoding = std::make_unique<ImageDecoding>(_file);
    if (!_decoding->Step(pixels))
        return false;
    Decoded();
    return true;
}

std::unique_ptr<ImageDecoding> Texture::DecodeInRows() const
{
    return std::make_unique<ImageDecoding>(_file, ImageDecoding::Keeping::Rows);
}

Image& Texture::Pixels()
{
    Decoded();
    _isWritten = true;
    return _image;
}

// Kept, the pixels would stay for as long as the picture is never drawn, as the underworld's backgrounds are above
// ground, and its first copy could no longer be sent as its rows are decoded.
void Texture::Read(const std::function<void(const Image&)>& reader)
{
    if (HoldsPixels() || _decoding || _file.empty())
        reader(Decoded());
    else
        reader(DecodeFile());
}

void Texture::GiveUpPixels()
{
    if (_isWritten || _file.empty())
        return;
    _image = {};
    _decoding.reset();
}

void Texture::Apply(PixelRect changed)
{
    if (changed.IsEmpty())
        return;
    const PixelRect before = _changes.IsEmpty() ? changed : _changes;
    const int left = std::max(std::min(before.x, changed.x), 0);
    const int bottom = std::max(std::min(before.y, changed.y), 0);
    const int right = std::min(std::max(before.x + before.width, changed.x + changed.width), _image.width);
    const int top = std::min(std::max(before.y + before.height, changed.y + changed.height), _image.height);
    _changes = {left, bottom, right - left, top - bottom};
}

PixelRect Texture::TakeChanges()
{
    return std::exchange(_changes, {});
}

} // namespace Quorvale::Engine
