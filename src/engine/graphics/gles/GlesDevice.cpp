#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/files/Resources.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/gles/CompressedPicture.h"
#include "engine/graphics/gles/GlesProgram.h"
#include "engine/platform/Platform.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Quorvale::Engine {
namespace {

// Atlas sprites lie a few pixels apart; smaller levels would blend neighbours.
constexpr GLint LastMipLevel = 2;
// Of a kept mesh: half a minute at 60 frames a second.
constexpr std::int64_t UnusedFrames = 1800;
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
    case TextureFilter::Point: return GL_NEAREST;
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

class GlesDevice final : public GraphicsDevice {
public:
    explicit GlesDevice(bool drawsScreen) : _drawsScreen(drawsScreen) { SetUp(); }

    ~GlesDevice() override
    {
        for (const auto& [texture, copy] : _textures)
            glDeleteTextures(1, &copy.id);
        for (const auto& [texture, sending] : _sendings)
            glDeleteTextures(1, &sending.id);
        for (const auto& [mesh, copy] : _meshes)
            DeleteMesh(copy);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteVertexArrays(1, &_vertexArray);
        if (_framesRun)
            glDeleteSync(_framesRun);
    }

    bool ProducesPixels() const override { return true; }
    bool UsesPixelsOf(const Texture& texture) const override
    {
        return !TakesCompressed(texture) && !texture.DecodesInRows();
    }
    bool Holds(const Texture& texture) const override
    {
        const auto found = _textures.find(&texture);
        return found != _textures.end() && found->second.source.lock().get() == &texture &&
               !(found->second.isCompressed && texture.KeepsPixels());
    }

    bool Holds(const KeptMesh& mesh) const override
    {
        const auto found = _meshes.find(&mesh);
        return found != _meshes.end() && found->second.source.lock().get() == &mesh;
    }

    void BeginOffscreen(int width, int height) override
    {
        _offscreen = Image::Filled(width, height, {});
        glGenRenderbuffers(1, &_offscreenColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _offscreenColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &_offscreenTarget);
        glBindFramebuffer(GL_FRAMEBUFFER, _offscreenTarget);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _offscreenColor);
    }

    Image EndOffscreen() override
    {
        glReadPixels(0, 0, _offscreen.width, _offscreen.height, GL_RGBA, GL_UNSIGNED_BYTE, _offscreen.pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_offscreenTarget);
        glDeleteRenderbuffers(1, &_offscreenColor);
        return std::exchange(_offscreen, {});
    }

    void BeginPass(const View& view, std::optional<Color> clear) override
    {
        _view = view;
        ++_pass;
        glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
        if (!clear || !IsDrawing())
            return;
        SetScissor(view.viewport);
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Draw(const DrawCall& call) override
    {
        if (!IsDrawing())
            return;
        Texture& texture = call.texture ? *call.texture : *_white;
        if (_isCounting)
            CountDraw(call);
        ProgramOf(call).Use(_view, call.material, texture.Window());
        if (_counted && _lastUsed != _lastProgram) {
            _lastUsed = _lastProgram;
            ++_counted->programChanges;
        }
        if (Bind(texture))
            ++_madeByDraws;
        SetBlend(call.material ? call.material->blend : BlendMode::Alpha);
        SetScissor(call.scissor);
        if (call.kept)
            DrawKept(call);
        else
            DrawStreamed(call);
    }

    void Prepare(Texture& texture) override { Bind(texture); }
    // A compressed picture's file is inflated a slice at a time before the copy is made of it, and a plain picture's
    // rows are decoded and sent a slice at a time.
    bool PrepareSome(Texture& texture) override
    {
        if (!Holds(texture) && TakesCompressed(texture)) {
            auto [reading, isNew] = _readings.try_emplace(&texture);
            if (isNew || reading->second.source.lock().get() != &texture)
                reading->second = {texture.weak_from_this(), ReadingOf(texture)};
            if (!reading->second.reading.Step(CompressedSliceBytes))
                return false;
        } else if (!Holds(texture) && texture.DecodesInRows() && !SendSomeRows(texture, PictureSlicePixels)) {
            return false;
        }
        Bind(texture);
        return true;
    }
    void Prepare(const Material& material) override
    {
        const TexturePtr& texture = material.mainTexture;
        MakeProgram({material.shader, SamplingOf(texture.get())});
        // Without a texture of its own, it draws with whatever the geometry brings: pictures and glyph pages.
        if (!texture) {
            MakeProgram({material.shader, GlesProgram::Sampling::Picture});
            MakeProgram({material.shader, GlesProgram::Sampling::AlphaOnly});
        }
    }
    int TakeMadeByDraws() override { return std::exchange(_madeByDraws, 0); }
    std::vector<DrawCounts> TakeDrawCounts() override
    {
        _isCounting = true;
        _counted = nullptr;
        return std::exchange(_counts, {});
    }
    // One finished a frame, as reading a link's outcome costs a browser a round trip to its graphics process, and only
    // once the driver has run the frames before: the read waits for every command that came before it, and a phone's
    // graphics process may still be decoding the pictures that the last frame brought.
    int ProgramsCompiling(bool readyOne) override
    {
        int left = 0;
        bool finishedOne = !readyOne || !TakeFramesRun();
        for (auto& [key, program] : _programs) {
            if (program.Finished())
                continue;
            if (!finishedOne && program.Compiled()) {
                program.Finish();
                finishedOne = true;
            } else {
                ++left;
            }
        }
        return left;
    }

    // A copy whose texture is gone goes with it. So does the copy of a picture of a file that nothing has drawn for
    // a while: half a minute for one small enough to decode again in a frame (the menu's pictures in a world, the
    // backgrounds of a place left behind), five minutes for a larger one (the world's atlases at the menu), and no
    // time at all for one that leaves when undrawn. Its next draw makes it again, as after a lost context.
    void EndFrame() override
    {
        ++_frame;
        if (!_framesRun && std::ranges::any_of(_programs, [](const auto& entry) { return !entry.second.Finished(); }))
            _framesRun = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        _pass = 0;
        const double now = Time::PreciseNow();
        ForgetUnusedMeshes();
        std::erase_if(_readings, [](const auto& entry) { return entry.second.source.expired(); });
        std::erase_if(_sendings, [](const auto& entry) {
            const bool isGone = entry.second.source.expired();
            if (isGone)
                glDeleteTextures(1, &entry.second.id);
            return isGone;
        });
        std::erase_if(_textures, [&](const auto& entry) {
            const TextureCopy& copy = entry.second;
            const TexturePtr source = copy.source.lock();
            const double unusedFor = copy.uncompressedBytes <= UnusedLimitBytes ? UnusedSeconds : LongUnusedSeconds;
            const bool isUnused = source && source->LeavesWhenUndrawn() ? _frame - copy.lastBound > 1
                                                                        : now - copy.lastBoundAt > unusedFor;
            const bool isGone = !source || (!source->KeepsPixels() && isUnused);
            if (isGone) {
                glDeleteTextures(1, &copy.id);
                if (copy.id == _boundTexture)
                    _boundTexture = 0;
            }
            return isGone;
        });
    }

    TextureMemory TextureBytes() const override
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
            memory.each.push_back({source->File(), source->Width(), source->Height(), copy.bytes,
                                   copy.uncompressedBytes, FormatName(*source, copy), copy.levels,
                                   _frame - copy.lastBound});
        }
        std::ranges::sort(memory.each, std::greater{}, &TextureCopyBytes::held);
        return memory;
    }

    void Finish() override { glFinish(); }

    // Every texture keeps its pixels or its files, and every shader its source, so all is made again from them as it
    // is used.
    void Restore() override
    {
        Log::Info("The drawing context is back: textures, buffers and shaders are made again");
        _textures.clear();
        _meshes.clear();
        _readings.clear();
        _sendings.clear();
        for (auto& [name, program] : _programs)
            program.Forget();
        _programs.clear();
        _lastProgram = nullptr;
        _framesRun = nullptr;
        _offscreen = {};
        _offscreenTarget = _offscreenColor = 0;
        SetUp();
    }

private:
    // Whether the driver has run what came before the end of a frame, which it answers without waiting; once it has,
    // it is asked again of a later frame.
    bool TakeFramesRun()
    {
        if (!_framesRun || glClientWaitSync(_framesRun, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED)
            return false;
        glDeleteSync(std::exchange(_framesRun, nullptr));
        return true;
    }

    struct TextureCopy {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        TextureFilter filter = {};
        TextureWrap wrap = {};
        int levels = 1;
        bool isCompressed = false;
        int width = 0; // of the pixels held
        int height = 0;
        size_t bytes = 0;
        size_t uncompressedBytes = 0; // as plain pixels, in the same format
        std::int64_t lastBound = 0;   // the frame
        double lastBoundAt = 0;       // the game's time
    };

    // A kept mesh's vertices and indices, and the vertex array that draws them.
    struct MeshCopy {
        std::weak_ptr<const KeptMesh> source;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_INT;
        std::int64_t lastDrawn = 0; // the frame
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

    struct ProgramKey {
        std::string shader;
        GlesProgram::Sampling sampling = GlesProgram::Sampling::Picture;
        auto operator<=>(const ProgramKey&) const = default;
    };

    // With no texture, the white one is left out.
    static GlesProgram::Sampling SamplingOf(const Texture* texture)
    {
        if (!texture)
            return GlesProgram::Sampling::None;
        return texture->Format() == TextureFormat::Alpha8 ? GlesProgram::Sampling::AlphaOnly
                                                          : GlesProgram::Sampling::Picture;
    }

    static std::string FormatName(const Texture& texture, const TextureCopy& copy)
    {
        if (copy.isCompressed)
            return "astc";
        switch (texture.Format()) {
        case TextureFormat::Rgba4444: return "rgba4444";
        case TextureFormat::Alpha8: return "alpha8";
        default: return "rgba";
        }
    }

    bool TakesCompressed(const Texture& texture) const
    {
        return _offersAstc && !texture.CompressedFile().empty() && !texture.KeepsPixels();
    }

    bool IsDrawing() const { return _drawsScreen || !_offscreen.pixels.empty(); }

    // What the device keeps bound for good.
    void SetUp()
    {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
        _offersAstc = OffersAstc();
        Log::Info("Pictures go to the device {}", _offersAstc ? "compressed where they can (ASTC)" : "as plain pixels");
        glGenVertexArrays(1, &_vertexArray);
        glBindVertexArray(_vertexArray);
        _boundVertexArray = _vertexArray;
        glGenBuffers(1, &_vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        SetAttributes();
        glDisable(GL_DITHER);
        _boundTexture = 0;
        _blend = std::nullopt;
        _scissor = std::nullopt;
    }

    void UseVertexArray(GLuint vertexArray)
    {
        if (std::exchange(_boundVertexArray, vertexArray) != vertexArray)
            glBindVertexArray(vertexArray);
    }

    // Sent again with each draw, into the same two buffers.
    void DrawStreamed(const DrawCall& call)
    {
        if (_counted)
            _counted->uploadedBytes += call.vertices.size_bytes() + call.indices.size_bytes();
        UseVertexArray(_vertexArray);
        glBufferData(GL_ARRAY_BUFFER, call.vertices.size_bytes(), call.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, call.indices.size_bytes(), call.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_INT, nullptr);
    }

    // From the device's copy, made at the mesh's first draw. An expired source means that a new mesh has the address
    // of an old one, whose buffers take the new triangles.
    void DrawKept(const DrawCall& call)
    {
        MeshCopy& copy = _meshes[call.kept];
        copy.lastDrawn = _frame;
        if (copy.source.expired()) {
            copy.source = call.kept->weak_from_this();
            Upload(call, copy);
        }
        const auto all = static_cast<uint32_t>(copy.indexCount);
        const uint32_t first = std::min(call.keptRange.first, all);
        const auto count = static_cast<GLsizei>(std::min(call.keptRange.count, all - first));
        if (count == 0)
            return;
        UseVertexArray(copy.vertexArray);
        // Each piece that shows in a call of its own, where a call costs less than the vertices it spares
        // (Platform::GraphicsCallsAreCheap).
        if (!_drawsPieces || call.keptPieces.empty()) {
            DrawIndices(copy, first, static_cast<uint32_t>(count));
            return;
        }
        const uint32_t end = first + static_cast<uint32_t>(count);
        for (const IndexRange& piece : call.keptPieces) {
            const uint32_t from = std::clamp(piece.first, first, end);
            DrawIndices(copy, from, std::min(piece.count, end - from));
        }
    }

    void DrawIndices(const MeshCopy& copy, uint32_t first, uint32_t count)
    {
        if (count == 0)
            return;
        if (_counted) {
            ++_counted->keptDraws;
            _counted->indices += count;
        }
        const size_t indexBytes = copy.indexType == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): an offset into the bound buffer is passed as a pointer
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), copy.indexType,
                       reinterpret_cast<void*>(first * indexBytes));
    }

    // Indices of two bytes where they reach every vertex, as those of a chunklet do: half the device's memory.
    void Upload(const DrawCall& call, MeshCopy& copy)
    {
        if (copy.vertexArray == 0) {
            glGenVertexArrays(1, &copy.vertexArray);
            glGenBuffers(1, &copy.vertexBuffer);
            glGenBuffers(1, &copy.indexBuffer);
        }
        if (_counted)
            _counted->uploadedBytes += call.vertices.size_bytes() + call.indices.size_bytes();
        UseVertexArray(copy.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, copy.vertexBuffer);
        SetAttributes();
        glBufferData(GL_ARRAY_BUFFER, call.vertices.size_bytes(), call.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indexBuffer);
        copy.indexCount = static_cast<GLsizei>(call.indices.size());
        if (call.vertices.size() <= std::numeric_limits<std::uint16_t>::max() + size_t{1}) {
            _shortIndices.assign(call.indices.begin(), call.indices.end());
            copy.indexType = GL_UNSIGNED_SHORT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_shortIndices.size() * sizeof(std::uint16_t)),
                         _shortIndices.data(), GL_STATIC_DRAW);
        } else {
            copy.indexType = GL_UNSIGNED_INT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, call.indices.size_bytes(), call.indices.data(), GL_STATIC_DRAW);
        }
        // The streamed draws send theirs to the buffer that their vertex array reads.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    }

    // A mesh that is gone, or that nothing has drawn for half a minute, as a chunklet's in the pool, gives back its
    // device's memory; a mesh drawn again after that is sent again.
    void ForgetUnusedMeshes()
    {
        std::erase_if(_meshes, [&](const auto& entry) {
            const MeshCopy& copy = entry.second;
            const bool isGone = copy.source.expired() || _frame - copy.lastDrawn > UnusedFrames;
            if (isGone)
                DeleteMesh(copy);
            return isGone;
        });
    }

    void DeleteMesh(const MeshCopy& copy)
    {
        if (copy.vertexArray == _boundVertexArray)
            UseVertexArray(_vertexArray);
        glDeleteVertexArrays(1, &copy.vertexArray);
        glDeleteBuffers(1, &copy.vertexBuffer);
        glDeleteBuffers(1, &copy.indexBuffer);
    }

    // Of the vertex array in use, from the array buffer bound.
    static void SetAttributes()
    {
        SetAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
        SetAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        SetAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    }

    static void SetAttribute(GLuint index, GLint size, GLenum type, size_t offset)
    {
        glEnableVertexAttribArray(index);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): an offset into the bound buffer is passed as a pointer
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    }

    // Each only where it changes: every call into the context costs the page a crossing.
    void SetBlend(BlendMode blend)
    {
        if (std::exchange(_blend, blend) == blend)
            return;
        if (_counted)
            ++_counted->blendChanges;
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    void SetScissor(const std::optional<PixelRect>& scissor)
    {
        // As the state, not as a value of it: a known "none" is the same as none.
        const std::optional<std::optional<PixelRect>> wanted(scissor);
        if (std::exchange(_scissor, wanted) == wanted)
            return;
        if (_counted)
            ++_counted->scissorChanges;
        if (!scissor) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
    }

    // Answers whether it was made now: the link is what compiles it.
    bool MakeProgram(const ProgramKey& key) { return _programs.try_emplace(key, key.shader, key.sampling).second; }

    // That of the draw before is looked for first, as the world's many meshes are drawn one after another.
    GlesProgram& ProgramOf(const DrawCall& call)
    {
        const GlesProgram::Sampling sampling = SamplingOf(call.texture);
        const std::string_view shader = call.material ? std::string_view(call.material->shader) : std::string_view();
        if (_lastProgram && _lastProgramKey.sampling == sampling && _lastProgramKey.shader == shader)
            return *_lastProgram;
        ProgramKey key{std::string(shader), sampling};
        const auto [found, isNew] = _programs.try_emplace(key, key.shader, key.sampling);
        if (isNew)
            ++_madeByDraws;
        _lastProgramKey = std::move(key);
        _lastProgram = &found->second;
        return *_lastProgram;
    }

    // Answers whether the device's copy was made now.
    bool Bind(Texture& texture)
    {
        TextureCopy& copy = _textures[&texture];
        copy.lastBound = _frame;
        copy.lastBoundAt = Time::PreciseNow();
        if (copy.id == 0)
            glGenTextures(1, &copy.id);
        if (std::exchange(_boundTexture, copy.id) != copy.id) {
            glBindTexture(GL_TEXTURE_2D, copy.id);
            if (_counted)
                ++_counted->textureChanges;
        }

        // An expired source means that a new texture has the address of an old one. A compressed copy of a picture
        // that has since been written to is made again from its pixels.
        const bool isNew = copy.source.expired() || (copy.isCompressed && texture.KeepsPixels());
        const PixelRect changes = texture.TakeChanges();
        if (isNew) {
            copy.source = texture.weak_from_this();
            if (!TakesCompressed(texture) || !UploadCompressed(texture, copy))
                UploadWhole(texture, copy);
        } else if (!changes.IsEmpty()) {
            Upload(texture.Pixels(), changes, texture.Format());
        }
        if (isNew || !changes.IsEmpty() || copy.filter != texture.Filter() || copy.wrap != texture.Wrap())
            SetSampling(texture, copy);
        // Pixels decoded again for a copy that was made meanwhile are not needed either.
        texture.GiveUpPixels();
        return isNew;
    }

    // A picture of a file is sent as its rows are decoded, so that its pixels are never held whole in memory; one
    // whose file fails is decoded whole, to show as damaged.
    void UploadWhole(Texture& texture, TextureCopy& copy)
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
    void MakeStorage(int width, int height, TextureFormat format) const
    {
        if (std::max(width, height) > _maxTextureSize)
            Log::Error("A texture of {} x {} exceeds this device's limit of {}", width, height, _maxTextureSize);
        const GLint inner = format == TextureFormat::Rgba4444 ? GL_RGBA4
                            : format == TextureFormat::Alpha8 ? GL_R8
                                                              : GL_RGBA8;
        const GLenum outer = format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, inner, width, height, 0, outer, GL_UNSIGNED_BYTE, nullptr);
    }

    // Decodes and sends about as many more of the picture's pixels as given, beginning where none are sent yet;
    // answers whether the last are.
    bool SendSomeRows(Texture& texture, size_t pixels)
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
    void DropSentRows(const Texture& texture)
    {
        if (const auto found = _sendings.find(&texture); found != _sendings.end()) {
            glDeleteTextures(1, &found->second.id);
            if (_boundTexture == found->second.id)
                _boundTexture = 0;
            _sendings.erase(found);
        }
    }

    // The texture that the rows went to becomes the bound copy, once the rest are sent; false, and the copy as it
    // was, where the file failed.
    bool TakeSentRows(Texture& texture, TextureCopy& copy)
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

    // The levels of the compressed file, which the bake made for the same filter; false, and logged, for a file
    // that cannot be read.
    bool UploadCompressed(const Texture& texture, TextureCopy& copy)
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

    static CompressedPictureReading ReadingOf(const Texture& texture)
    {
        std::vector<std::uint8_t> file;
        Log::Guard("reading a compressed picture", [&] { file = Resources::Read(texture.CompressedFile()); });
        return CompressedPictureReading(std::move(file));
    }

    // Of what PrepareSome has read, where it has begun it.
    std::optional<CompressedPicture> ReadCompressed(const Texture& texture)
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

    // What the compressed file beside it would take, for the count of a device that has them: the size that its
    // stream gives for its levels, less their headers. Read only when asked, once.
    std::optional<size_t> CompressedBytes(const Texture& texture, const TextureCopy& copy) const
    {
        if (texture.CompressedFile().empty())
            return std::nullopt;
        const auto [found, isNew] = _compressedSizes.try_emplace(texture.CompressedFile());
        if (isNew)
            Log::Guard("reading a compressed picture", [&] {
                found->second = CompressedPicture::InflatedSize(Resources::Read(texture.CompressedFile()));
            });
        if (!found->second || *found->second < CompressedPicture::HeaderBytes * copy.levels)
            return std::nullopt;
        return *found->second - CompressedPicture::HeaderBytes * copy.levels;
    }

    // An area of the image, to the same place in the texture unless the rows are given a place of their own. A picture
    // of one channel sends its alpha alone.
    void Upload(const Image& image, PixelRect area, TextureFormat format, std::optional<int> toRow = std::nullopt)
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
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, row, area.width, area.height, GL_RED, GL_UNSIGNED_BYTE,
                        _alphas.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    // Into the entry of the draw's pass and shader.
    void CountDraw(const DrawCall& call)
    {
        const std::string part = fmt::format("pass {} {}", _pass, call.material ? call.material->shader : "");
        const auto found = std::ranges::find(_counts, part, &DrawCounts::part);
        _counted = found != _counts.end() ? &*found : &_counts.emplace_back(DrawCounts{.part = part});
        ++_counted->draws;
        if (!call.kept)
            _counted->indices += call.indices.size();
    }

    static void SetSampling(const Texture& texture, TextureCopy& copy)
    {
        copy.filter = texture.Filter();
        copy.wrap = texture.Wrap();
        const GLint wrap = copy.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(copy.filter, copy.levels));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        copy.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
        // Levels made from pixels are made again after each change of them; a compressed picture brings its own.
        if (copy.filter == TextureFilter::Mipmapped && !copy.isCompressed) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LastMipLevel);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }

    const bool _drawsScreen;
    GLint _maxTextureSize = 0;
    bool _offersAstc = false;
    const bool _drawsPieces = Platform::GraphicsCallsAreCheap();
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _boundVertexArray = 0;
    GLuint _offscreenTarget = 0;
    GLuint _offscreenColor = 0;
    // The context's state as the draws left it; unknown (nullopt, or no texture) after a set-up.
    GLuint _boundTexture = 0;
    std::optional<BlendMode> _blend;
    std::optional<std::optional<PixelRect>> _scissor;
    Image _offscreen;
    View _view;
    TexturePtr _white = Texture::Create(1, 1, {255, 255, 255, 255});
    std::int64_t _frame = 0;
    std::map<ProgramKey, GlesProgram> _programs;
    GLsync _framesRun = nullptr; // while a program is not finished: passed once the driver has run up to a frame's end
    ProgramKey _lastProgramKey;
    GlesProgram* _lastProgram = nullptr; // of _lastProgramKey
    std::unordered_map<const Texture*, TextureCopy> _textures;
    std::unordered_map<const KeptMesh*, MeshCopy> _meshes;
    std::vector<std::uint16_t> _shortIndices;
    std::unordered_map<const Texture*, Reading> _readings;
    std::unordered_map<const Texture*, Sending> _sendings;
    mutable std::map<std::string, std::optional<size_t>> _compressedSizes;
    std::vector<std::uint8_t> _alphas;
    int _madeByDraws = 0;
    int _pass = 0; // of the frame
    bool _isCounting = false;
    std::vector<DrawCounts> _counts;
    DrawCounts* _counted = nullptr; // of the draw being made
    const GlesProgram* _lastUsed = nullptr;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateGlesDevice(bool drawsScreen)
{
    return std::make_unique<GlesDevice>(drawsScreen);
}

} // namespace Quorvale::Engine
