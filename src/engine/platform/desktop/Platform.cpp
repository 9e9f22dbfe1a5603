/*
 * Runs the game's frames in a plain blocking loop and answers the platform's questions for a
 * desktop, many of them with a fixed value. Now and WaitUntil share the steady clock, so a time
 * reckoned from one can be handed to the other.
 */
#include "engine/platform/Platform.h"
#include "engine/platform/TouchAges.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <thread>

namespace Quorvale::Engine::Platform {

void RunFrames(std::function<bool()> frame, std::function<void()> finish)
{
    // Blocks until frame gives false; finish then runs on the same thread. An exception from frame
    // leaves without finish.
    while (frame()) {
    }
    finish();
}

void FirstFrameShown() {}

double Now()
{
    using Seconds = std::chrono::duration<double>;
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WaitUntil(double seconds)
{
    // The cast cuts the time down to the clock's own tick, and a time already past returns at
    // once.
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))));
}

void ShowKeyboard(bool) {}

std::string VideoDrivers()
{
    return std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
}

bool FitWindow(int&, int&)
{
    return false;
}

void HoldCanvasSize(bool) {}

bool GraphicsCallsAreCheap()
{
    return true;
}

float Dpi()
{
    return 0;
}

float ShownScale()
{
    return 1;
}

std::array<float, 4> SafeAreaInsets()
{
    return {};
}

double TouchAge(long long, bool)
{
    // Comparisons such as age > 0 are false for this value, so a caller has to test for it with
    // std::isnan.
    return std::numeric_limits<double>::quiet_NaN();
}

std::vector<bool> TakeFocusChanges()
{
    return {};
}

void ShowFatalError(std::string_view message)
{
    fmt::print(stderr, "bramblecot: {}\n", message);
}

bool IsHidden()
{
    return false;
}

bool IsLeaving()
{
    return false;
}

bool GraphicsContextLost()
{
    return false;
}

bool TakeGraphicsContextRestored()
{
    return false;
}

void FitDrawingBuffer(int&, int&) {}

bool LayoutMayHaveChanged()
{
    return true;
}

bool Offers(GraphicsExtension extension)
{
    const std::string_view wanted = extension == GraphicsExtension::AstcTextures ? "GL_KHR_texture_compression_astc_ldr"
                                                                                 : "GL_KHR_parallel_shader_compile";
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        // Comparing with a string_view matches the whole text, not the pointer or a prefix.
        if (reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))) == wanted)
            return true;
    }
    return false;
}

} // namespace Quorvale::Engine::Platform
