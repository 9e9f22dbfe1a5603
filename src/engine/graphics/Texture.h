#pragma once

#include "engine/graphics/Image.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Quorvale::Engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFilter { Point, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };
enum class TextureFormat { Rgba8888, Rgba4444 };

// A picture to draw with; v = 0 is its bottom. The graphics device makes its own copy at the first draw, and a file
// is not decoded before someone needs its pixels. Main thread only.
class Texture final : public std::enable_shared_from_this<Texture> {
public:
    // A PNG of the data folder, shared by all who ask for it; null, and logged, when it is missing.
    static TexturePtr Load(const std::string& path);
    static TexturePtr Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    static TexturePtr Create(Image image);

    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    Vector2 Size() const { return {Width(), Height()}; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; }
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap) { _wrap = wrap; }
    // Of the device's copy; set it before the first draw.
    TextureFormat Format() const { return _format; }
    void SetFormat(TextureFormat format) { _format = format; }

    // Writes show once they are applied.
    Image& Pixels();
    void Apply() { Apply({0, 0, Width(), Height()}); }
    void Apply(PixelRect changed);

    // For the device: the area applied since it last asked.
    PixelRect TakeChanges();

private:
    Texture() = default;

    Image _image;
    std::filesystem::path _undecodedFile;
    PixelRect _changes;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::Clamp;
    TextureFormat _format = TextureFormat::Rgba8888;
};

} // namespace Quorvale::Engine
