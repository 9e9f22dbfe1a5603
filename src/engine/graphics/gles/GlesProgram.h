#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/math/Rect.h"

#include <GLES3/gl3.h>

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

    // A shader that does not compile is logged and drawn unlit.
    GlesProgram(const std::string& name, Sampling sampling);
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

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

    bool Link(const std::string& name, const std::string& vertexSource);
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
    GLuint _id = 0;
    std::vector<Uniform> _uniforms;
    std::optional<Source> _setFrom;
};

} // namespace Quorvale::Engine
