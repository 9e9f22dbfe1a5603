#include "engine/base/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/gles/GlesPictures.h"
#include "engine/graphics/gles/GlesProgram.h"
#include "engine/platform/Platform.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Quorvale::Engine {
namespace {

// Of a kept mesh: half a minute at 60 frames a second.
constexpr std::int64_t UnusedFrames = 1800;

class GlesDevice final : public GraphicsDevice {
public:
    explicit GlesDevice(bool drawsScreen) : _drawsScreen(drawsScreen) { SetUp(); }

    ~GlesDevice() override
    {
        for (const auto& [mesh, copy] : _meshes)
            DeleteMesh(copy);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteVertexArrays(1, &_vertexArray);
        if (_framesRun)
            glDeleteSync(_framesRun);
    }

    bool ProducesPixels() const override { return true; }
    bool UsesPixelsOf(const Texture& texture) const override { return _pictures.UsesPixelsOf(texture); }
    bool Holds(const Texture& texture) const override { return _pictures.Holds(texture); }

    bool Holds(const KeptMesh& mesh) const override
    {
        const auto found = _meshes.find(&mesh);
        return found != _meshes.end() && found->second.source.lock().get() == &mesh;
    }

    // A picture drawn offscreen is not a part of the frame: its passes are counted apart.
    void BeginOffscreen(int width, int height) override
    {
        _framePasses = std::exchange(_pass, 0);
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
        _pass = _framePasses;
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
        _pictures.SetSmallerThroughout(texture, IsSmallerThroughout(call, texture));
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
        if (!_pictures.SendSome(texture))
            return false;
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
    //
    // A browser that never reports the frames run, or a link done, would keep the game waiting for ever with nothing
    // on the screen (seen in WebKit, about once in some hundreds of pages opened): after 300 frames (five seconds) in
    // which no program was finished, those left are finished at once, each read waiting for its link.
    int ProgramsCompiling(bool readyOne) override
    {
        constexpr std::int64_t MostFramesWaited = 300;
        const auto waiting = [](const auto& entry) { return !entry.second.Finished(); };
        // The frames count while the caller waits on the programs alone, frame after frame.
        if (!readyOne || _frame - std::exchange(_lastAskedReady, _frame) > 1 ||
            !std::ranges::any_of(_programs, waiting))
            _lastProgramFinished = _frame;
        if (readyOne && _frame - _lastProgramFinished > MostFramesWaited) {
            const auto left = std::ranges::count_if(_programs, waiting);
            Log::Warning("The browser has not said that {} shader programs are ready in {} frames: they are finished "
                         "now, waiting for them",
                         left, _frame - _lastProgramFinished);
            for (auto& [key, program] : _programs)
                program.Finish();
            if (_framesRun)
                glDeleteSync(std::exchange(_framesRun, nullptr));
            _lastProgramFinished = _frame;
            return 0;
        }
        int left = 0;
        bool finishedOne = !readyOne || !TakeFramesRun();
        for (auto& [key, program] : _programs) {
            if (program.Finished())
                continue;
            if (!finishedOne && program.Compiled()) {
                program.Finish();
                finishedOne = true;
                _lastProgramFinished = _frame;
            } else {
                ++left;
            }
        }
        return left;
    }

    void EndFrame() override
    {
        ++_frame;
        if (!_framesRun && std::ranges::any_of(_programs, [](const auto& entry) { return !entry.second.Finished(); }))
            _framesRun = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        _pass = 0;
        ForgetUnusedMeshes();
        _pictures.EndFrame();
    }

    TextureMemory TextureBytes() const override { return _pictures.Bytes(); }

    void Finish() override { glFinish(); }

    // Every texture keeps its pixels or its files, and every shader its source, so all is made again from them as it
    // is used.
    void Restore() override
    {
        Log::Info("The drawing context is back: textures, buffers and shaders are made again");
        _pictures.Restore();
        _meshes.clear();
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

    bool IsDrawing() const { return _drawsScreen || !_offscreen.pixels.empty(); }

    // What the device keeps bound for good.
    void SetUp()
    {
        glGenVertexArrays(1, &_vertexArray);
        glBindVertexArray(_vertexArray);
        _boundVertexArray = _vertexArray;
        glGenBuffers(1, &_vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        SetAttributes();
        glDisable(GL_DITHER);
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

    // Of a picture that is sharp when smaller, whether the draw shows it smaller throughout: every pixel spans more
    // than a texel along x or along y, at the least rate at which its triangles take the picture, with a margin for
    // the renderer's own measure of it.
    bool IsSmallerThroughout(const DrawCall& call, const Texture& texture) const
    {
        if (texture.Filter() != TextureFilter::PointWhenSmaller || call.uvPerUnit == Vector2(0))
            return false;
        const Vector2 unitsPerPixel =
            glm::abs(2.0f * _view.halfSize /
                     Vector2(static_cast<float>(_view.viewport.width), static_cast<float>(_view.viewport.height)));
        const Vector2 texelsPerPixel = call.uvPerUnit * texture.Size() / texture.Window().Size() * unitsPerPixel;
        return std::max(texelsPerPixel.x, texelsPerPixel.y) > 1.02f;
    }

    // Answers whether the device's copy was made now.
    bool Bind(Texture& texture)
    {
        const GlesPictures::Binding binding = _pictures.Bind(texture);
        if (_counted && binding.isSwitched)
            ++_counted->textureChanges;
        return binding.isMade;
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

    const bool _drawsScreen;
    GlesPictures _pictures;
    const bool _drawsPieces = Platform::GraphicsCallsAreCheap();
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _boundVertexArray = 0;
    GLuint _offscreenTarget = 0;
    GLuint _offscreenColor = 0;
    // The context's state as the draws left it; unknown (nullopt) after a set-up.
    std::optional<BlendMode> _blend;
    std::optional<std::optional<PixelRect>> _scissor;
    Image _offscreen;
    View _view;
    TexturePtr _white = Texture::Create(1, 1, {255, 255, 255, 255});
    std::int64_t _frame = 0;
    std::int64_t _lastProgramFinished = 0; // the frame, or the last in which none was waited for
    std::int64_t _lastAskedReady = 0;      // the frame of the last call that asked for one to be readied
    std::map<ProgramKey, GlesProgram> _programs;
    GLsync _framesRun = nullptr; // while a program is not finished: passed once the driver has run up to a frame's end
    ProgramKey _lastProgramKey;
    GlesProgram* _lastProgram = nullptr; // of _lastProgramKey
    std::unordered_map<const KeptMesh*, MeshCopy> _meshes;
    std::vector<std::uint16_t> _shortIndices;
    int _madeByDraws = 0;
    int _pass = 0;        // of the frame
    int _framePasses = 0; // while a picture is drawn offscreen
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
