#include "engine/platform/Window.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchAges.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Quorvale::Engine {
namespace {

constexpr int MinWidth = 480;
constexpr int MinHeight = 320;

// The software rasteriser frees and takes back tens of megabytes each frame; by default glibc returns them to the
// kernel every time, which costs a third of the frame.
void KeepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

// By position on the keyboard, so that the movement keys stay together in every layout.
std::optional<Key> ToKey(SDL_Scancode code)
{
    switch (code) {
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    default: return std::nullopt;
    }
}

std::optional<MouseButton> ToButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// SDL stamps each event with its clock when the system hands it over.
double Seconds(Uint32 ticks)
{
    return ticks / 1000.0;
}

// A touch's press or lift on the clock of SDL's stamps, by when it happened where the platform knows that better: a
// page busy drawing hands a touch over only once it is free.
double TouchTime(const SDL_TouchFingerEvent& event)
{
    const double age = Platform::TouchAge(event.fingerId, event.type == SDL_FINGERUP);
    return std::isnan(age) ? Seconds(event.timestamp) : Seconds(SDL_GetTicks()) - age;
}

[[noreturn]] void Fail(std::string_view what)
{
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

} // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowSettings settings; // the size fitted to the page's
    bool offscreen = false;
    bool isPage = false; // the window is a page's, as large as the page
    // A finger's index is its place here; the lowest free one is reused.
    std::vector<std::optional<SDL_FingerID>> fingers;

    ~Native()
    {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // A page's density changes with the browser's zoom, and the safe area with the phone's turning.
    void PublishSize() const
    {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        Platform::FitDrawingBuffer(width, height);
        Screen::SetSize(width, height);
        if (const float dpi = Platform::Dpi(); dpi > 0)
            Screen::SetDpi(dpi);
        Screen::SetShownScale(Platform::ShownScale());
        Screen::SetSafeAreaInsets(Platform::SafeAreaInsets());
    }

    Vector2 ToScreen(int x, int y) const
    {
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(window, &width, &height);
        return Vector2(x + 0.5f, height - y - 0.5f) * Screen::Size() / Vector2(width, height);
    }

    void OnKey(const SDL_KeyboardEvent& event) const
    {
        const auto key = ToKey(event.keysym.scancode);
        if (!key)
            return;
        if (event.type == SDL_KEYDOWN)
            Input::Feed::KeyDown(*key);
        else
            Input::Feed::KeyUp(*key);
    }

    void OnButton(const SDL_MouseButtonEvent& event) const
    {
        const auto button = ToButton(event.button);
        if (!button)
            return;
        Input::Feed::MouseMove(ToScreen(event.x, event.y));
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Input::Feed::MouseDown(*button, Seconds(event.timestamp));
        else
            Input::Feed::MouseUp(*button, Seconds(event.timestamp));
    }

    void OnFinger(const SDL_TouchFingerEvent& event)
    {
        // Asked of every press and lift, so that the platform's account keeps in step.
        const double time = event.type == SDL_FINGERMOTION ? 0 : TouchTime(event);
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT)
            return;
        auto slot = std::ranges::find(fingers, std::optional(event.fingerId));
        if (slot == fingers.end()) {
            if (event.type != SDL_FINGERDOWN)
                return;
            slot = std::ranges::find(fingers, std::optional<SDL_FingerID>());
            if (slot == fingers.end())
                slot = fingers.emplace(slot);
            *slot = event.fingerId;
        }

        const int index = static_cast<int>(slot - fingers.begin());
        const Vector2 position = Vector2(event.x, 1 - event.y) * Screen::Size();
        if (event.type == SDL_FINGERDOWN) {
            Input::Feed::FingerDown(index, position, time);
            return;
        }
        Input::Feed::FingerMove(index, position);
        if (event.type == SDL_FINGERUP) {
            Input::Feed::FingerUp(index, time);
            slot->reset();
        }
    }

    void OnWindow(const SDL_WindowEvent& event, WindowEvents& events)
    {
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            PublishSize();
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            ChangeFocus(true, events);
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ChangeFocus(false, events);
        }
    }

    void ChangeFocus(bool focused, WindowEvents& events)
    {
        events.focusChanges.push_back(focused);
        if (focused)
            return;
        fingers.clear();
        Input::Feed::ReleaseAll();
    }
};

Window::Window(const WindowSettings& settings) : _native(std::make_unique<Native>())
{
    KeepFreedMemory();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (settings.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // With no display SDL falls back on drivers that show nothing, and reports success.
    else if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Platform::VideoDrivers().c_str(), SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Fail("no display to open a window on (is DISPLAY set?)");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    _native->settings = settings;
    if (!settings.offscreen)
        _native->isPage = Platform::FitWindow(_native->settings.width, _native->settings.height);
    _native->offscreen = settings.offscreen;
}

void Window::Open()
{
    const WindowSettings& settings = _native->settings;
    if (!settings.offscreen)
        Platform::HoldCanvasSize(true);
    _native->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                         settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!settings.offscreen)
        Platform::HoldCanvasSize(false);
    if (!_native->window)
        Fail("cannot open a window");
}

void Window::MakeContext()
{
    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context)
        Fail("OpenGL ES 3.0 is not available");
    SDL_GL_SetSwapInterval(_native->offscreen ? 0 : 1);
}

void Window::Measure()
{
    _native->PublishSize();
    if (_native->offscreen)
        return;

    // A page narrower than the least window (a phone held upright) keeps its size: a minimum would set the window
    // wider than the canvas is drawn, and with it the canvas's buffer to a size of its own, made anew again once the
    // buffer is fitted to the canvas.
    if (!_native->isPage)
        SDL_SetWindowMinimumSize(_native->window, MinWidth, MinHeight);
    float dpi = Platform::Dpi();
    if (dpi <= 0)
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_native->window), nullptr, &dpi, nullptr);
    Screen::SetDpi(dpi);
    Screen::SetShownScale(Platform::ShownScale());
}

Window::~Window() = default;

WindowEvents Window::Poll()
{
    if (Input::WantsText() != static_cast<bool>(SDL_IsTextInputActive())) {
        if (Input::WantsText())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        Platform::ShowKeyboard(Input::WantsText());
    }

    WindowEvents events;
    for (const bool focused : Platform::TakeFocusChanges())
        _native->ChangeFocus(focused, events);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: events.quit = true; break;
        case SDL_WINDOWEVENT: _native->OnWindow(event.window, events); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: _native->OnKey(event.key); break;
        case SDL_TEXTINPUT: Input::Feed::Text(event.text.text); break;
        case SDL_MOUSEMOTION: Input::Feed::MouseMove(_native->ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: _native->OnButton(event.button); break;
        case SDL_MOUSEWHEEL: Input::Feed::Wheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: _native->OnFinger(event.tfinger); break;
        default: break;
        }
    }
    // A page's canvas can change size by a fraction of a pixel, which the window system does not report; reading its
    // size through the window system each frame would cost a good part of a phone's frame.
    if (!_native->offscreen && Platform::LayoutMayHaveChanged())
        _native->PublishSize();
    events.time = Seconds(SDL_GetTicks());
    return events;
}

void Window::Present()
{
    SDL_GL_SwapWindow(_native->window);
}

} // namespace Quorvale::Engine
