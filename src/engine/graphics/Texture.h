#pragma once

#include "engine/base/Enum.h"
#include "engine/graphics/Image.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Quorvale::Engine {

class Json;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// PointWhenSmaller takes the nearest texel where the picture is drawn smaller than it is, and blends where larger. For
// a picture that only ever moves by whole pixels, as the world's tiles do, the eye sees no difference where it is
// smaller, and each pixel reads one texel rather than four.
QUORVALE_ENUM(TextureFilter, int, Point, Linear, Mipmapped, PointWhenSmaller);
enum class TextureWrap { Clamp, Repeat };
// Alpha8 keeps only the alpha on the device, and draws as white of that alpha.
enum class TextureFormat { Rgba8888, Rgba4444, Alpha8 };

// A picture to draw with; v = 0 is its bottom. The graphics device makes its own copy at the first draw. A picture of
// a file is decoded only when someone needs its pixels, and gives them up once the device has its copy: it is decoded
// again only to make that copy again (after a lost context) or to be written to. A texture that was made in memory,
// or written to, keeps its pixels. Main thread only.
class Texture final : public std::enable_shared_from_this<Texture> {
public:
    // A PNG of the data folder, shared by all who ask for it; null, and logged, when it is missing. Its description
    // beside it (the same name, .json) may say that it holds only a window of a larger picture, and the same name
    // with .astc may hold it compressed.
    static TexturePtr Load(const std::string& path);
    // The same, for a caller that has read the description already (an atlas's index is one), which is not read again.
    static TexturePtr Load(const std::string& path, const Json& description);
    static TexturePtr Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    static TexturePtr Create(Image image);

    // Of the picture that the texture coordinates count in, which may be larger than the pixels held.
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {Width(), Height()}; }
    // The part of that picture that the pixels hold, in texture coordinates: all of it but for a cut picture.
    Rect Window() const { return _window; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; }
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap) { _wrap = wrap; }
    // Of the device's copy; set it before the first draw.
    TextureFormat Format() const { return _format; }
    void SetFormat(TextureFormat format) { _format = format; }
    // A picture drawn only behind a screen of its own, as the title scene is: the device lets go of its copy at the
    // end of the first frame that does not draw it, rather than half a minute later. Its next draw makes it again.
    bool LeavesWhenUndrawn() const { return _leavesWhenUndrawn; }
    void SetLeavesWhenUndrawn(bool leaves) { _leavesWhenUndrawn = leaves; }

    // For writing: the texture keeps its pixels from now on. Writes show once they are applied.
    Image& Pixels();
    void Apply() { Apply({0, 0, _image.width, _image.height}); }
    void Apply(PixelRect changed);
    // Reads the pixels without keeping them: a picture that holds none decodes them for the reader alone.
    void Read(const std::function<void(const Image&)>& reader);

    // For the device. The pixels held, decoded first if need be; empty for a missing or damaged file.
    const Image& Decoded();
    // Decodes about as many more of the pixels as given, where they are not held yet; answers whether they are.
    bool DecodeSome(size_t pixels);
    // Whether a device may make its copy from the rows of the file as they are decoded, rather than from the pixels
    // decoded whole: a picture of a file that holds none of them now and is not written to.
    bool DecodesInRows() const { return !_file.empty() && !_isWritten && _image.pixels.empty() && !_decoding; }
    // The file's decoding for that, which keeps no rows.
    std::unique_ptr<ImageDecoding> DecodeInRows() const;
    // Once the device has its copy: a picture of a file lets go of its pixels, unless written to.
    void GiveUpPixels();
    bool HoldsPixels() const { return !_image.pixels.empty(); }
    // Made in memory or written to: its pixels are its own, and no file has them.
    bool KeepsPixels() const { return _isWritten; }
    // The compressed form beside the picture's file, if any: "Art/Atlases/Ui.astc".
    const std::string& CompressedFile() const { return _compressedFile; }
    // The picture's file, of the data folder; empty for a picture made in memory.
    const std::string& File() const { return _path; }
    // The area applied since it last asked.
    PixelRect TakeChanges();

private:
    Texture() = default;
    Image DecodeFile() const;
    Image Finished(Image decoded) const;
    static TexturePtr Load(const std::string& path, const Json* description);
    bool ReadDescription(const Json& description);

    Image _image;
    std::unique_ptr<ImageDecoding> _decoding; // of the pixels, begun by DecodeSome
    int _width = 0;
    int _height = 0;
    Rect _window{0, 0, 1, 1};
    std::filesystem::path _file;
    std::string _path;
    std::string _compressedFile;
    bool _isWritten = false;
    bool _leavesWhenUndrawn = false;
    PixelRect _changes;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::Clamp;
    TextureFormat _format = TextureFormat::Rgba8888;
};

} // namespace Quorvale::Engine
