#include "engine/base/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/gles/GlesProgram.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <map>
#include <unordered_map>
#include <utility>

namespace Quorvale::Engine {
namespace {

// Atlas sprites lie a few pixels apart; smaller levels would blend neighbours.
constexpr GLint LastMipLevel = 2;

GLint MinFilter(TextureFilter filter)
{
    switch (filter) {
    case TextureFilter::Point: return GL_NEAREST;
    case TextureFilter::Linear: return GL_LINEAR;
    default: return GL_LINEAR_MIPMAP_NEAREST;
    }
}

class GlesDevice final : public GraphicsDevice {
public:
    explicit GlesDevice(bool drawsScreen) : _drawsScreen(drawsScreen) { SetUp(); }

    ~GlesDevice() override
    {
        for (const auto& [texture, copy] : _textures)
            glDeleteTextures(1, &copy.id);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteVertexArrays(1, &_vertexArray);
    }

    bool ProducesPixels() const override { return true; }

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
        const std::string shader = call.material ? call.material->shader : "";
        if (MakeProgram(shader))
            ++_madeByDraws;
        _programs.at(shader).Use(_view, call.material);
        if (Bind(call.texture ? *call.texture : *_white))
            ++_madeByDraws;
        SetBlend(call.material ? call.material->blend : BlendMode::Alpha);
        SetScissor(call.scissor);
        glBufferData(GL_ARRAY_BUFFER, call.vertices.size_bytes(), call.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, call.indices.size_bytes(), call.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_INT, nullptr);
    }

    void Prepare(Texture& texture) override { Bind(texture); }
    void Prepare(const Material& material) override { MakeProgram(material.shader); }
    int TakeMadeByDraws() override { return std::exchange(_madeByDraws, 0); }

    void EndFrame() override
    {
        std::erase_if(_textures, [](const auto& entry) {
            if (entry.second.source.expired())
                glDeleteTextures(1, &entry.second.id);
            return entry.second.source.expired();
        });
    }

    void Finish() override { glFinish(); }

    // Every texture keeps its pixels, and every shader its source, so all is made again from them as it is used.
    void Restore() override
    {
        Log::Info("The drawing context is back: textures, buffers and shaders are made again");
        _textures.clear();
        for (auto& [name, program] : _programs)
            program.Forget();
        _programs.clear();
        _offscreen = {};
        _offscreenTarget = _offscreenColor = 0;
        SetUp();
    }

private:
    struct TextureCopy {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        TextureFilter filter = {};
        TextureWrap wrap = {};
    };

    bool IsDrawing() const { return _drawsScreen || !_offscreen.pixels.empty(); }

    // What the device keeps bound for good.
    void SetUp()
    {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
        glGenVertexArrays(1, &_vertexArray);
        glBindVertexArray(_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        SetAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
        SetAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        SetAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        glDisable(GL_DITHER);
    }

    static void SetAttribute(GLuint index, GLint size, GLenum type, size_t offset)
    {
        glEnableVertexAttribArray(index);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): an offset into the bound buffer is passed as a pointer
        glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    }

    static void SetBlend(BlendMode blend)
    {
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

    static void SetScissor(const std::optional<PixelRect>& scissor)
    {
        if (!scissor) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
    }

    // Answers whether it was made now: the link is what compiles it.
    bool MakeProgram(const std::string& shader) { return _programs.try_emplace(shader, shader).second; }

    // Answers whether the device's copy was made now.
    bool Bind(Texture& texture)
    {
        TextureCopy& copy = _textures[&texture];
        if (copy.id == 0)
            glGenTextures(1, &copy.id);
        glBindTexture(GL_TEXTURE_2D, copy.id);

        // An expired source means that a new texture has the address of an old one.
        const bool isNew = copy.source.expired();
        const PixelRect changes = texture.TakeChanges();
        if (isNew) {
            copy.source = texture.weak_from_this();
            Allocate(texture);
        }
        if (isNew || !changes.IsEmpty())
            Upload(texture.Pixels(), isNew ? PixelRect{0, 0, texture.Width(), texture.Height()} : changes);
        if (isNew || !changes.IsEmpty() || copy.filter != texture.Filter() || copy.wrap != texture.Wrap())
            SetSampling(texture, copy);
        return isNew;
    }

    void Allocate(const Texture& texture) const
    {
        if (std::max(texture.Width(), texture.Height()) > _maxTextureSize)
            Log::Error("A texture of {} x {} exceeds this device's limit of {}", texture.Width(), texture.Height(),
                       _maxTextureSize);
        const GLint format = texture.Format() == TextureFormat::Rgba4444 ? GL_RGBA4 : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, format, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }

    static void Upload(const Image& image, PixelRect area)
    {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        &image.At(area.x, area.y));
    }

    static void SetSampling(const Texture& texture, TextureCopy& copy)
    {
        copy.filter = texture.Filter();
        copy.wrap = texture.Wrap();
        const GLint wrap = copy.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(copy.filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        copy.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
        if (copy.filter == TextureFilter::Mipmapped) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LastMipLevel);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }

    const bool _drawsScreen;
    GLint _maxTextureSize = 0;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _offscreenTarget = 0;
    GLuint _offscreenColor = 0;
    Image _offscreen;
    View _view;
    TexturePtr _white = Texture::Create(1, 1, {255, 255, 255, 255});
    std::map<std::string, GlesProgram> _programs;
    std::unordered_map<const Texture*, TextureCopy> _textures;
    int _madeByDraws = 0;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateGlesDevice(bool drawsScreen)
{
    return std::make_unique<GlesDevice>(drawsScreen);
}

} // namespace Quorvale::Engine
