#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quorvale::Engine {

struct WindowSettings {
    std::string title;
    int width = 1280;
    int height = 720;
    // Draws for real but shows nothing and needs no display: for screenshots, tests and benchmarks.
    bool offscreen = false;
};

// What happened since the last poll, apart from input, which goes to Input, and the size, which goes to Screen.
struct WindowEvents {
    bool quit = false;
    std::vector<bool> focusChanges; // true for a gain
    double time = 0;                // of the poll, on the clock of the input's times
};

// The one window and its OpenGL ES context, current on the thread that made it.
// While it exists SIGINT and SIGTERM arrive as a request to quit.
class Window final {
public:
    // Throws std::runtime_error, with a line fit for the player, when there is no display. The window shows once it is
    // opened, and has no context until MakeContext: a page's start takes each as a step of its own.
    explicit Window(const WindowSettings& settings);
    ~Window();

    void Open();
    // Throws std::runtime_error, with a line fit for the player, when there is no OpenGL ES 3.
    void MakeContext();
    // Tells the screen the drawing buffer's size, density and safe area. Once there is a context, before the first
    // frame; a page lays itself out to answer.
    void Measure();

    WindowEvents Poll();
    void Present();

private:
    struct Native;
    std::unique_ptr<Native> _native;
};

} // namespace Quorvale::Engine
