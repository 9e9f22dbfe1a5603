#include "engine/graphics/gles/GlesPictures.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/files/Resources.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

namespace Quorvale::Engine {
namespace {

// Atlas sprites lie a few pixels apart; smaller levels would blend neighbours.
constexpr GLint LastMipLevel = 2;
// Of a picture, in the game's own time, which runs as the player's does but for the frames of a page hidden or
// stalled: a picture waits as long for its next draw on a slow screen as on a quick one.
constexpr double UnusedSeconds = 30;
// A background, a sheet of creatures or the title scene, but no atlas of the tiles or the interface.
constexpr size_t UnusedLimitBytes = size_t{8} << 20;
// Of a compressed picture's file inflated in a step: a millisecond or two on a slow phone.
constexpr size_t CompressedSliceBytes = size_t{64} << 10;
// Of a plain picture decoded and sent in a step: as long again.
constexpr size_t PictureSlicePixels = 16384;
// Five minutes: a larger picture takes long to decode again, and goes only when it is plainly out of use, as the
// world's atlases are at the menu (entering a world makes them again behind its loading screen).
constexpr double LongUnusedSeconds = 300;

GLint MinFilter(TextureFilter filter, int levels)
{
    switch (filter) {
    case TextureFilter::Point:
    case TextureFilter::PointWhenSmaller: return GL_NEAREST;
    case TextureFilter::Mipmapped: return levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    default: return GL_LINEAR;
    }
}

// The bytes of a level and the smaller ones after it, down to the last that the device samples.
size_t LevelBytes(int width, int height, size_t bytesPerPixel, int lastLevel)
{
    size_t bytes = 0;
    for (int level = 0; level <= lastLevel; ++level)
        bytes += static_cast<size_t>(std::max(width >> level, 1)) * std::max(height >> level, 1) * bytesPerPixel;
    return bytes;
}

size_t BytesPerPixel(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Rgba4444: return 2;
    case TextureFormat::Alpha8: return 1;
    default: return 4;
    }
}

// What the context offers, unless BRAMBLECOT_TEXTURES=rgba asks for the plain pictures, as on a device without it.
bool OffersAstc()
{
    if (const char* wanted = std::getenv("BRAMBLECOT_TEXTURES"); wanted && std::string_view(wanted) == "rgba")
        return false;
    return Platform::Offers(Platform::GraphicsExtension::AstcTextures);
}

} // namespace

GlesPictures::GlesPictures()
{
    SetUp();
}

GlesPictures::~GlesPictures()
{
    for (const auto& [texture, copy] : _textures)
        glDeleteTextures(1, &copy.id);
    for (const auto& [texture, sending] : _sendings)
        glDeleteTextures(1, &sending.id);
}

bool GlesPictures::UsesPixelsOf(const Texture& texture) const
{
    return !TakesCompressed(texture) && !texture.DecodesInRows();
}

bool GlesPictures::Holds(const Texture& texture) const
{
    const auto found = _textures.find(&texture);
    return found != _textures.end() && found->second.source.lock().get() == &texture &&
           !(found->second.isCompressed && texture.KeepsPixels());
}

GlesPictures::Binding GlesPictures::Bind(Texture& texture)
{
    Binding binding;
    Copy& copy = _textures[&texture];
    copy.lastBound = _frame;
    copy.lastBoundAt = Time::PreciseNow();
    if (copy.id == 0)
        glGenTextures(1, &copy.id);
    if (std::exchange(_boundTexture, copy.id) != copy.id) {
        glBindTexture(GL_TEXTURE_2D, copy.id);
        binding.isSwitched = true;
    }

    // An expired source means that a new texture has the address of an old one. A compressed copy of a picture
    // that has since been written to is made again from its pixels.
    binding.isMade = copy.source.expired() || (copy.isCompressed && texture.KeepsPixels());
    const PixelRect changes = texture.TakeChanges();
    if (binding.isMade) {
        copy.source = texture.weak_from_this();
        if (!TakesCompressed(texture) || !UploadCompressed(texture, copy))
            UploadWhole(texture, copy);
    } else if (!changes.IsEmpty()) {
        Upload(texture.Pixels(), changes, texture.Format());
    }
    if (binding.isMade || !changes.IsEmpty() || copy.filter != texture.Filter() || copy.wrap != texture.Wrap())
        SetSampling(texture, copy);
    // Pixels decoded again for a copy that was made meanwhile are not needed either.
    texture.GiveUpPixels();
    return binding;
}

bool GlesPictures::SendSome(Texture& texture)
{
    if (Holds(texture))
        return true;
    if (TakesCompressed(texture)) {
        auto [reading, isNew] = _readings.try_emplace(&texture);
        if (isNew || reading->second.source.lock().get() != &texture)
            reading->second = {texture.weak_from_this(), ReadingOf(texture)};
        return reading->second.reading.Step(CompressedSliceBytes);
    }
    return !texture.DecodesInRows() || SendSomeRows(texture, PictureSlicePixels);
}

// A copy whose texture is gone goes with it. So does the copy of a picture of a file that nothing has drawn for a
// while: half a minute for one small enough to decode again in a frame (the menu's pictures in a world, the
// backgrounds of a place left behind), five minutes for a larger one (the world's atlases at the menu), and no time at
// all for one that leaves when undrawn. Its next bind makes it again, as after a lost context.
void GlesPictures::EndFrame()
{
    ++_frame;
    const double now = Time::PreciseNow();
    std::erase_if(_readings, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(_sendings, [](const auto& entry) {
        const bool isGone = entry.second.source.expired();
        if (isGone)
            glDeleteTextures(1, &entry.second.id);
        return isGone;
    });
    std::erase_if(_textures, [&](const auto& entry) {
        const Copy& copy = entry.second;
        const TexturePtr source = copy.source.lock();
        const bool isGone = !source || IsOutOfUse(copy, source.get(), now);
        if (isGone) {
            glDeleteTextures(1, &copy.id);
            if (copy.id == _boundTexture)
                _boundTexture = 0;
        }
        return isGone;
    });
}

// Only the copy of a picture of a file goes for want of draws: one made in memory or written to stays as long as it.
bool GlesPictures::IsOutOfUse(const Copy& copy, const Texture* source, double now) const
{
    if (source->KeepsPixels())
        return false;
    if (source->LeavesWhenUndrawn())
        return _frame - copy.lastBound > 1;
    const double unusedFor = copy.uncompressedBytes <= UnusedLimitBytes ? UnusedSeconds : LongUnusedSeconds;
    return now - copy.lastBoundAt > unusedFor;
}

TextureMemory GlesPictures::Bytes() const
{
    TextureMemory memory;
    for (const auto& [texture, copy] : _textures) {
        const TexturePtr source = copy.source.lock();
        if (!source)
            continue;
        ++memory.textures;
        memory.held += copy.bytes;
        memory.uncompressed += copy.uncompressedBytes;
        memory.compressed += copy.isCompressed ? copy.bytes : CompressedBytes(*source, copy).value_or(copy.bytes);
        const size_t pixels = source->HoldsPixels() ? source->Decoded().pixels.size() * sizeof(Color32) : 0;
        memory.pixelsInMemory += pixels;
        memory.filePixelsInMemory += source->KeepsPixels() ? 0 : pixels;
        memory.each.push_back({source->File(), source->Width(), source->Height(), copy.bytes, copy.uncompressedBytes,
                               FormatName(*source, copy), copy.levels, _frame - copy.lastBound});
    }
    std::ranges::sort(memory.each, std::greater{}, &TextureCopyBytes::held);
    return memory;
}

void GlesPictures::Restore()
{
    _textures.clear();
    _readings.clear();
    _sendings.clear();
    SetUp();
}

void GlesPictures::SetUp()
{
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    _offersAstc = OffersAstc();
    Log::Info("Pictures go to the device {}", _offersAstc ? "compressed where they can (ASTC)" : "as plain pixels");
    _boundTexture = 0;
}

bool GlesPictures::TakesCompressed(const Texture& texture) const
{
    return _offersAstc && !texture.CompressedFile().empty() && !texture.KeepsPixels();
}

// A picture of a file is sent as its rows are decoded, so that its pixels are never held whole in memory; one whose
// file fails is decoded whole, to show as damaged.
void GlesPictures::UploadWhole(Texture& texture, Copy& copy)
{
    const TextureFormat format = texture.Format();
    if (!texture.DecodesInRows())
        DropSentRows(texture);
    if (!texture.DecodesInRows() || !TakeSentRows(texture, copy)) {
        const Image& image = texture.Decoded();
        MakeStorage(image.width, image.height, format);
        Upload(image, {0, 0, image.width, image.height}, format);
        copy.width = image.width;
        copy.height = image.height;
    }
    copy.levels = texture.Filter() == TextureFilter::Mipmapped ? LastMipLevel + 1 : 1;
    copy.isCompressed = false;
    copy.bytes = LevelBytes(copy.width, copy.height, BytesPerPixel(format), copy.levels - 1);
    copy.uncompressedBytes = copy.bytes;
}

// Of the bound texture.
void GlesPictures::MakeStorage(int width, int height, TextureFormat format) const
{
    if (std::max(width, height) > _maxTextureSize)
        Log::Error("A texture of {} x {} exceeds this device's limit of {}", width, height, _maxTextureSize);
    const GLint inner = format == TextureFormat::Rgba4444 ? GL_RGBA4
                        : format == TextureFormat::Alpha8 ? GL_R8
                                                          : GL_RGBA8;
    const GLenum outer = format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, inner, width, height, 0, outer, GL_UNSIGNED_BYTE, nullptr);
}

// Decodes and sends about as many more of the picture's pixels as given, beginning where none are sent yet; answers
// whether the last are.
bool GlesPictures::SendSomeRows(Texture& texture, size_t pixels)
{
    auto [found, isNew] = _sendings.try_emplace(&texture);
    Sending& sending = found->second;
    if (isNew || sending.source.lock().get() != &texture) {
        if (sending.id != 0)
            glDeleteTextures(1, &sending.id);
        sending = {texture.weak_from_this(), texture.DecodeInRows()};
        glGenTextures(1, &sending.id);
    }
    if (std::exchange(_boundTexture, sending.id) != sending.id)
        glBindTexture(GL_TEXTURE_2D, sending.id);
    ImageDecoding& decoding = *sending.decoding;
    return decoding.StepRows(pixels, [&](const Image& rows, int bottom) {
        if (!std::exchange(sending.hasStorage, true))
            MakeStorage(decoding.Width(), decoding.Height(), texture.Format());
        Upload(rows, {0, 0, rows.width, rows.height}, texture.Format(), bottom);
    });
}

// Rows sent before the picture was written to, or decoded whole for a reader.
void GlesPictures::DropSentRows(const Texture& texture)
{
    if (const auto found = _sendings.find(&texture); found != _sendings.end()) {
        glDeleteTextures(1, &found->second.id);
        if (_boundTexture == found->second.id)
            _boundTexture = 0;
        _sendings.erase(found);
    }
}

// The texture that the rows went to becomes the bound copy, once the rest are sent; false, and the copy as it was,
// where the file failed.
bool GlesPictures::TakeSentRows(Texture& texture, Copy& copy)
{
    SendSomeRows(texture, SIZE_MAX);
    auto sent = _sendings.extract(&texture);
    Sending& sending = sent.mapped();
    if (sending.decoding->Failed()) {
        glDeleteTextures(1, &sending.id);
    } else {
        glDeleteTextures(1, &copy.id);
        copy.id = sending.id;
        copy.width = sending.decoding->Width();
        copy.height = sending.decoding->Height();
    }
    _boundTexture = copy.id;
    glBindTexture(GL_TEXTURE_2D, copy.id);
    return !sending.decoding->Failed();
}

// The levels of the compressed file, which the bake made for the same filter; false, and logged, for a file that
// cannot be read.
bool GlesPictures::UploadCompressed(const Texture& texture, Copy& copy)
{
    const std::optional<CompressedPicture> picture = ReadCompressed(texture);
    if (!picture)
        return false;
    // A picture drawn at its size samples only the first.
    copy.levels = texture.Filter() == TextureFilter::Mipmapped ? static_cast<int>(picture->levels.size()) : 1;
    copy.isCompressed = true;
    copy.bytes = 0;
    for (int level = 0; level < copy.levels; ++level)
        copy.bytes += picture->levels[level].bytes.size();
    copy.uncompressedBytes = LevelBytes(picture->levels[0].width, picture->levels[0].height, 4, copy.levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, copy.levels - 1);
    for (int level = 0; level < copy.levels; ++level) {
        const CompressedPicture::Level& data = picture->levels[level];
        glCompressedTexImage2D(GL_TEXTURE_2D, level, picture->format, data.width, data.height, 0,
                               static_cast<GLsizei>(data.bytes.size()), data.bytes.data());
    }
    return true;
}

CompressedPictureReading GlesPictures::ReadingOf(const Texture& texture)
{
    std::vector<std::uint8_t> file;
    Log::Guard("reading a compressed picture", [&] { file = Resources::Read(texture.CompressedFile()); });
    return CompressedPictureReading(std::move(file));
}

// Of what SendSome has read, where it has begun it.
std::optional<CompressedPicture> GlesPictures::ReadCompressed(const Texture& texture)
{
    const auto found = _readings.find(&texture);
    CompressedPictureReading reading = found != _readings.end() && found->second.source.lock().get() == &texture
                                           ? std::move(found->second.reading)
                                           : ReadingOf(texture);
    if (found != _readings.end())
        _readings.erase(found);
    std::optional<CompressedPicture> picture;
    Log::Guard("reading a compressed picture", [&] { picture = reading.Take(); });
    if (!picture)
        Log::Error("The compressed picture {} is damaged", texture.CompressedFile());
    return picture;
}

// What the compressed file beside it would take, for the count of a device that has them: the size that its stream
// gives for its levels, less their headers. Read only when asked, once.
std::optional<size_t> GlesPictures::CompressedBytes(const Texture& texture, const Copy& copy) const
{
    if (texture.CompressedFile().empty())
        return std::nullopt;
    const auto [found, isNew] = _compressedSizes.try_emplace(texture.CompressedFile());
    if (isNew)
        Log::Guard("reading a compressed picture",
                   [&] { found->second = CompressedPicture::InflatedSize(Resources::Read(texture.CompressedFile())); });
    if (!found->second || *found->second < CompressedPicture::HeaderBytes * copy.levels)
        return std::nullopt;
    return *found->second - CompressedPicture::HeaderBytes * copy.levels;
}

// An area of the image, to the same place in the texture unless the rows are given a place of their own. A picture of
// one channel sends its alpha alone.
void GlesPictures::Upload(const Image& image, PixelRect area, TextureFormat format, std::optional<int> toRow)
{
    const int row = toRow.value_or(area.y);
    if (format != TextureFormat::Alpha8) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, row, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        &image.At(area.x, area.y));
        return;
    }
    _alphas.resize(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            _alphas[static_cast<size_t>(y) * area.width + x] = image.At(area.x + x, area.y + y).a;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, row, area.width, area.height, GL_RED, GL_UNSIGNED_BYTE, _alphas.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlesPictures::SetSmallerThroughout(const Texture& texture, bool smaller)
{
    const auto found = _textures.find(&texture);
    if (found == _textures.end() || found->second.filter != TextureFilter::PointWhenSmaller ||
        found->second.isSmallerThroughout == smaller)
        return;
    found->second.isSmallerThroughout = smaller;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smaller ? GL_NEAREST : GL_LINEAR);
}

void GlesPictures::SetSampling(const Texture& texture, Copy& copy)
{
    copy.filter = texture.Filter();
    copy.isSmallerThroughout = false;
    copy.wrap = texture.Wrap();
    const GLint wrap = copy.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(copy.filter, copy.levels));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, copy.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // Levels made from pixels are made again after each change of them; a compressed picture brings its own.
    if (copy.filter == TextureFilter::Mipmapped && !copy.isCompressed) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LastMipLevel);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

std::string GlesPictures::FormatName(const Texture& texture, const Copy& copy)
{
    if (copy.isCompressed)
        return "astc";
    switch (texture.Format()) {
    case TextureFormat::Rgba4444: return "rgba4444";
    case TextureFormat::Alpha8: return "alpha8";
    default: return "rgba";
    }
}

} // namespace Quorvale::Engine
