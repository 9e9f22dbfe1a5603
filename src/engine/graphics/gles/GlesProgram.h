#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/math/Rect.h"

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Engine {

// A vertex shader of the data folder, linked with the one fragment shader: texture times vertex colour, where a
// picture of one channel is white of that alpha, and where there is no picture, the plain white texture that is left
// out. All lighting is per vertex, which is what keeps a software
// rasteriser at full speed.
class GlesProgram final {
public:
    enum class Sampling { Picture, AlphaOnly, None };

    // Compiling starts here and ends at the first use, where a shader that does not compile is logged and drawn
    // unlit. Where the driver compiles on threads of its own, the meanwhile is not lost: see Compiling.
    GlesProgram(const std::string& name, Sampling sampling);
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Whether the driver has done compiling it, on threads or in a process of its own, so that finishing it would not
    // wait. A driver that cannot tell without waiting is asked whether it has run the commands up to the link, which
    // it answers without waiting.
    bool Compiled();
    bool Finished() const { return _finished; }
    // Reads the link's outcome, waiting for it where it is not yet done. Its first use does it otherwise.
    void Finish();

    // The window is the part of the texture's picture that it holds (Texture::Window).
    void Use(const View& view, const Material* material, const Rect& window);
    // After the context was lost: its name means nothing now, and deleting it would only raise an error.
    void Forget();

private:
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
        size_t length;
        std::vector<Vector4> uploaded;
    };

    void StartLinking(const std::string& vertexSource);
    bool FinishLinking();
    void ForgetLinkRun();
    static void Upload(Uniform& uniform, std::span<const Vector4> values);

    // What the uniforms were last set from: the stamps of the material's values and of the globals (ShaderValues).
    struct Source {
        Vector4 view;
        Vector4 window;
        uint64_t material = 0;
        uint64_t globals = 0;
        bool operator==(const Source&) const = default;
    };

    Sampling _sampling;
    std::string _name;
    GLuint _id = 0;
    std::array<GLuint, 2> _shaders{}; // until the link is done
    bool _finished = false;
    bool _parallel = false;
    GLsync _linkRun = nullptr; // passed once the driver has run the link, where it cannot say so of the program
    std::vector<Uniform> _uniforms;
    std::optional<Source> _setFrom;
};

} // namespace Quorvale::Engine
