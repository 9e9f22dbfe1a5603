/*
 * Turns a vertex shader from the data folder into a GL program and sets its uniforms before a
 * draw. The constructor only issues the compile and link; Finish reads the outcome, falls back to
 * the unlit source on failure, and lists the active uniforms. Use calls Finish itself, so Compiled
 * serves a caller that would rather not wait. The shared inUse spares repeated glUseProgram calls,
 * so code that deletes or drops a program name clears it first.
 */
#include "engine/graphics/gles/GlesProgram.h"

#include "engine/base/Log.h"
#include "engine/files/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace Quorvale::Engine {
namespace {

// The program that the context uses, so that a draw with the one before calls for nothing; 0 when unknown.
GLuint inUse = 0;

// Use matches these two names before it asks the material or the globals, so a value set there
// under either name is not read.
constexpr std::string_view ViewUniform = "_View";
constexpr std::string_view WindowUniform = "_MainTexWindow";

// A shader file supplies Shade, which answers the colour of a vertex.
constexpr const char* VertexPrologue = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 _View;
uniform vec4 _MainTexWindow; // the corner of the part of the picture that the texture holds, and 1 / its size
out vec2 vUv;
out vec4 vColor;
vec4 Shade(vec2 position, vec4 color);
void main()
{
    gl_Position = vec4((aPosition - _View.xy) * _View.zw, 0.0, 1.0);
    vUv = (aUv - _MainTexWindow.xy) * _MainTexWindow.zw;
    vColor = Shade(aPosition, aColor);
}
#line 1
)";

constexpr const char* UnlitSource = "vec4 Shade(vec2 position, vec4 color) { return color; }";

constexpr const char* FragmentSource = R"(#version 300 es
precision highp float;
uniform highp sampler2D mainTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragment;
void main() { fragment = texture(mainTexture, vUv) * vColor; }
)";

// A picture of one channel holds its alpha in red, and is white.
constexpr const char* AlphaOnlyFragmentSource = R"(#version 300 es
precision highp float;
uniform highp sampler2D mainTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragment;
void main() { fragment = vec4(1.0, 1.0, 1.0, texture(mainTexture, vUv).r) * vColor; }
)";

// White, which a fetch from the white texture would multiply the colour by.
constexpr const char* UntexturedFragmentSource = R"(#version 300 es
precision highp float;
in vec4 vColor;
out vec4 fragment;
void main() { fragment = vColor; }
)";

const char* FragmentSourceOf(GlesProgram::Sampling sampling)
{
    switch (sampling) {
    case GlesProgram::Sampling::AlphaOnly: return AlphaOnlyFragmentSource;
    case GlesProgram::Sampling::None: return UntexturedFragmentSource;
    default: return FragmentSource;
    }
}

std::string ReadSource(const std::string& file)
{
    constexpr std::string_view Include = "#include \"";
    std::string source = Resources::ReadText("Shaders/" + file);
    // With the directive #include "a.glsl" at 10, name is 20 and end is 26, so 17 characters are
    // replaced, closing quote included.
    for (size_t at = source.find(Include); at != std::string::npos; at = source.find(Include, at)) {
        const size_t name = at + Include.size();
        const size_t end = source.find('"', name);
        const std::string included = Resources::ReadText("Shaders/" + source.substr(name, end - name));
        source.replace(at, end + 1 - at, included);
        // Searching goes on after the inserted text, so an include inside an included file is not
        // expanded, and a file that includes itself cannot loop.
        at += included.size();
    }
    return source;
}

// Asks for no status, since that would wait for the compiler. GL copies the source, so the string
// may go once this returns.
GLuint Attach(GLuint program, GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    return shader;
}

// A status read before the driver has finished waits for it.
void SayWhyNotCompiled(GLuint shader, const std::string& name)
{
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return;
    std::array<char, 1024> reason{};
    glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
    Log::Error("Shader {} does not compile: {}", name, reason.data());
}

bool CompilesInParallel()
{
    return Platform::Offers(Platform::GraphicsExtension::ParallelShaderCompile);
}

constexpr GLenum CompletionStatus = 0x91B1; // of KHR_parallel_shader_compile

} // namespace

GlesProgram::GlesProgram(const std::string& name, Sampling sampling)
    : _sampling(sampling), _name(name), _parallel(CompilesInParallel())
{
    std::string source;
    // An empty name reads no file and goes straight to the unlit source.
    const bool isRead = !name.empty() && Log::Guard("loading a shader", [&] { source = ReadSource(name + ".vert"); });
    if (isRead) {
        StartLinking(source);
    } else {
        _name = "Unlit";
        StartLinking(UnlitSource);
    }
}

bool GlesProgram::Compiled()
{
    if (_finished)
        return true;
    if (!_parallel) {
        // A browser answers from what it last heard of its graphics process, and a flush has the fence go there.
        if (!_linkRun)
            return true;
        // The timeout of 0 makes this a mere question. A failed wait counts as done too, so a
        // caller that polls is not held up for good.
        return glClientWaitSync(_linkRun, GL_SYNC_FLUSH_COMMANDS_BIT, 0) != GL_TIMEOUT_EXPIRED;
    }
    // Starts as true, so a query that fails and writes nothing reads as done.
    GLint done = GL_TRUE;
    glGetProgramiv(_id, CompletionStatus, &done);
    return done != GL_FALSE;
}

void GlesProgram::Finish()
{
    // Set before the work, so that StartLinking, when called below for the unlit source, makes no
    // fence that nobody would ask.
    if (std::exchange(_finished, true))
        return;
    ForgetLinkRun();
    if (!FinishLinking() && _name != "Unlit") {
        _name = "Unlit";
        StartLinking(UnlitSource);
        FinishLinking();
    }

    GLint count = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> text{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, i, text.size(), nullptr, &length, &type, text.data());
        const std::string_view fullName = text.data();
        // Samplers are left out, so mainTexture keeps its initial 0, the first texture unit. An
        // array is reported as "name[0]" and kept as "name", the form its values are looked up by.
        if (type != GL_SAMPLER_2D)
            _uniforms.push_back({std::string(fullName.substr(0, fullName.find('['))),
                                 glGetUniformLocation(_id, text.data()),
                                 type,
                                 static_cast<size_t>(length),
                                 {}});
    }
}

GlesProgram::~GlesProgram()
{
    ForgetLinkRun();
    // GL may give a deleted name to a later program, which would then pass for the one in use and
    // never be bound.
    if (_id == inUse)
        inUse = 0;
    for (const GLuint shader : _shaders)
        glDeleteShader(shader);
    glDeleteProgram(_id);
}

// With the names zeroed, the destructor's deletes do nothing, as GL ignores 0.
void GlesProgram::Forget()
{
    if (_id == inUse)
        inUse = 0;
    _id = 0;
    _shaders = {};
    _linkRun = nullptr;
}

void GlesProgram::ForgetLinkRun()
{
    if (_linkRun)
        glDeleteSync(std::exchange(_linkRun, nullptr));
}

void GlesProgram::StartLinking(const std::string& vertexSource)
{
    if (_id == inUse)
        inUse = 0;
    glDeleteProgram(_id);
    _id = glCreateProgram();
    _shaders = {Attach(_id, GL_VERTEX_SHADER, (VertexPrologue + vertexSource).c_str()),
                Attach(_id, GL_FRAGMENT_SHADER, FragmentSourceOf(_sampling))};
    glLinkProgram(_id);
    // Finish reads the link status right after its own call, so a fence is made only for the
    // constructor's link.
    if (!_parallel && !_finished) {
        ForgetLinkRun();
        _linkRun = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
}

// Reading the link status waits for the driver. The shaders' logs must be read before they are
// deleted; a linked program needs neither shader any more.
bool GlesProgram::FinishLinking()
{
    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    for (GLuint& shader : _shaders) {
        if (!linked)
            SayWhyNotCompiled(shader, _name);
        glDetachShader(_id, shader);
        glDeleteShader(std::exchange(shader, 0));
    }
    if (!linked)
        Log::Error("Shader {} does not link", _name);
    return linked;
}

void GlesProgram::Use(const View& view, const Material* material, const Rect& window)
{
    const Vector4 zero(0);
    // The prologue subtracts xy and multiplies by zw: with centre x 10 and half width 8, a vertex
    // at x 18 gives 8 * 0.125 = 1, the edge of clip space.
    const Vector4 viewValue(view.center, 1.0f / view.halfSize);
    const Vector4 windowValue(window.Min(), 1.0f / window.Size());

    // Comes before _id is compared, since the fallback replaces _id, and before the loop, since it
    // fills _uniforms.
    Finish();
    if (_id != inUse) {
        glUseProgram(_id);
        inUse = _id;
    }
    // A draw like the one before, as the world's many kept meshes are, reads no uniform's values again.
    const Source source{viewValue, windowValue, material ? material->Stamp() : 0, ShaderGlobals().Stamp()};
    // Uniform values belong to the program, so they still hold after draws with other programs.
    // Before the first draw _setFrom is empty and equals nothing.
    if (std::exchange(_setFrom, source) == source)
        return;
    for (Uniform& uniform : _uniforms) {
        std::span<const Vector4> values;
        if (uniform.name == ViewUniform)
            values = {&viewValue, 1};
        else if (uniform.name == WindowUniform)
            values = {&windowValue, 1};
        if (values.empty() && material)
            values = material->GetVectorArray(uniform.name);
        if (values.empty())
            values = ShaderGlobals().GetVectorArray(uniform.name);
        // A uniform that nobody sets gets zero. Values beyond its declared length are dropped: of
        // 6 for an array of 4, the first 4 are sent.
        Upload(uniform, values.empty() ? std::span(&zero, 1) : values.first(std::min(values.size(), uniform.length)));
    }
}

// The program must be in use, as glUniform writes to the current one, and values must not be
// empty. Float and int uniforms take the first x alone, an int cutting 2.9 to 2.
void GlesProgram::Upload(Uniform& uniform, std::span<const Vector4> values)
{
    if (std::ranges::equal(values, uniform.uploaded))
        return;
    uniform.uploaded.assign(values.begin(), values.end());
    if (uniform.type == GL_FLOAT)
        glUniform1f(uniform.location, values[0].x);
    else if (uniform.type == GL_INT)
        glUniform1i(uniform.location, static_cast<GLint>(values[0].x));
    else
        glUniform4fv(uniform.location, static_cast<GLsizei>(values.size()), &values[0].x);
}

} // namespace Quorvale::Engine
