#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/gles/CompressedPicture.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quorvale::Engine {

// The device's copies of textures, each made at its first bind: from the compressed file beside its picture where the
// context takes those, otherwise from its pixels, which for a picture of a file are sent as its rows are decoded. A
// copy goes when its texture does, or after a while undrawn (EndFrame), and is made again at its next bind.
class GlesPictures final {
public:
    // Asks the context for its limits and formats, as after a lost context.
    GlesPictures();
    ~GlesPictures();
    GlesPictures(const GlesPictures&) = delete;
    GlesPictures& operator=(const GlesPictures&) = delete;

    struct Binding {
        bool isMade = false;     // the copy was made now
        bool isSwitched = false; // the context had another texture bound
    };

    // Whether making its copy takes the texture's pixels decoded whole, rather than its compressed file or its rows.
    bool UsesPixelsOf(const Texture& texture) const;
    bool Holds(const Texture& texture) const;
    // Binds the texture's copy, making it or sending its changed pixels first.
    Binding Bind(Texture& texture);
    // Of the bound texture, whose picture is sharp when smaller: whether the draws show it smaller throughout now, so
    // that it takes the nearest texel where it would blend as well. A renderer that works out for each pixel which
    // of the two it does is spared that.
    void SetSmallerThroughout(const Texture& texture, bool smaller);
    // A slice of making a copy that is not held: its compressed file inflated, or its rows decoded and sent. Answers
    // whether the rest is done, so that Bind makes it at once.
    bool SendSome(Texture& texture);
    // Once a frame: the copies of textures out of use go.
    void EndFrame();
    TextureMemory Bytes() const;
    // After the context was lost: every name means nothing now, so all is forgotten and the context asked again.
    void Restore();

private:
    struct Copy {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        TextureFilter filter = {};
        TextureWrap wrap = {};
        int levels = 1;
        bool isCompressed = false;
        bool isSmallerThroughout = false; // SetSmallerThroughout
        int width = 0;                    // of the pixels held
        int height = 0;
        size_t bytes = 0;
        size_t uncompressedBytes = 0; // as plain pixels, in the same format
        std::int64_t lastBound = 0;   // the frame
        double lastBoundAt = 0;       // the game's time
    };

    // A compressed picture's file being read for its copy.
    struct Reading {
        std::weak_ptr<Texture> source;
        CompressedPictureReading reading{{}};
    };

    // A plain picture's rows being decoded and sent, a slice at a time, to a texture of the device's that becomes its
    // copy once the last is sent.
    struct Sending {
        std::weak_ptr<Texture> source;
        std::unique_ptr<ImageDecoding> decoding;
        GLuint id = 0;
        bool hasStorage = false;
    };

    void SetUp();
    bool TakesCompressed(const Texture& texture) const;
    bool IsOutOfUse(const Copy& copy, const Texture* source, double now) const;
    void UploadWhole(Texture& texture, Copy& copy);
    void MakeStorage(int width, int height, TextureFormat format) const;
    bool SendSomeRows(Texture& texture, size_t pixels);
    void DropSentRows(const Texture& texture);
    bool TakeSentRows(Texture& texture, Copy& copy);
    bool UploadCompressed(const Texture& texture, Copy& copy);
    static CompressedPictureReading ReadingOf(const Texture& texture);
    std::optional<CompressedPicture> ReadCompressed(const Texture& texture);
    std::optional<size_t> CompressedBytes(const Texture& texture, const Copy& copy) const;
    void Upload(const Image& image, PixelRect area, TextureFormat format, std::optional<int> toRow = std::nullopt);
    static void SetSampling(const Texture& texture, Copy& copy);
    static std::string FormatName(const Texture& texture, const Copy& copy);

    GLint _maxTextureSize = 0;
    bool _offersAstc = false;
    GLuint _boundTexture = 0; // as the context has it; 0 when unknown
    std::int64_t _frame = 0;
    std::unordered_map<const Texture*, Copy> _textures;
    std::unordered_map<const Texture*, Reading> _readings;
    std::unordered_map<const Texture*, Sending> _sendings;
    mutable std::map<std::string, std::optional<size_t>> _compressedSizes; // of the files, read when asked
    std::vector<std::uint8_t> _alphas;                                     // of an upload of one channel
};

} // namespace Quorvale::Engine
