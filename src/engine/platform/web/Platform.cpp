#include "engine/platform/Platform.h"
#include "engine/platform/TouchAges.h"

#include "engine/base/Log.h"
#include "engine/base/Probes.h"
#include "engine/files/SaveStatus.h"
#include "engine/input/Input.h"

#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

// The page's side of these calls is in Library.js.
extern "C" {
void BramblecotStoreSavesAndSayQuit();
void BramblecotFirstFrameShown();
void BramblecotFrameBegan();
void BramblecotFrameEnded(double workMs);
void BramblecotSayFatalError(const char* message);
void BramblecotSayGraphicsGone();
void BramblecotShowKeyboard(int shown);
int BramblecotPageWidth();
int BramblecotPageHeight();
void BramblecotHoldCanvasSize(int held);
int BramblecotCanvasCssSize(double* width, double* height);
double BramblecotScreenDpi();
double BramblecotShownScale();
int BramblecotLayoutMayHaveChanged();
double BramblecotSafeAreaInset(int edge);
void BramblecotWatchTouches();
double BramblecotTouchAge(double finger, int lifted);
}

namespace Quorvale::Engine::Platform {
namespace {

// The page's loop calls these long after RunFrames has returned.
struct Loop {
    std::function<bool()> frame;
    std::function<void()> finish;
};
std::optional<Loop> loop;
std::vector<bool> focusChanges;
bool hidden = false;
bool leaving = false;

// The browser's console marks warnings and errors itself, and a developer filters by them.
void WriteToConsole(Log::Type type, std::string_view line)
{
    const std::string text(line);
    if (type == Log::Type::Info)
        emscripten_console_log(text.c_str());
    else if (type == Log::Type::Warning)
        emscripten_console_warn(text.c_str());
    else
        emscripten_console_error(text.c_str());
}

// Before main, so that every line of the game goes this way.
[[maybe_unused]] const bool consoleRouted = (Log::SetConsoleWriter(WriteToConsole), true);

constexpr const char* Canvas = "#canvas";

// The browser takes a page's WebGL context away when the page is in the background or memory runs short, and gives
// it back when it can, but only to a page that asked to keep it. The game goes on meanwhile, unseen.
struct GraphicsContext {
    bool lost = false;
    bool restored = false;
    double lostSince = 0; // of being seen: a page behind others may wait for it as long as it stays there
};
GraphicsContext context;
// Seen that long without a context, the game saves and stops, and the page says why.
constexpr double ContextPatience = 30;

EM_BOOL OnContextLost(int, const void*, void*)
{
    Log::Info("The browser has taken the drawing context away; the game goes on unseen until it comes back");
    context.lost = true;
    context.lostSince = Now();
    return EM_TRUE; // keeps it: the browser gives back only a context whose loss was not left to its default
}

EM_BOOL OnContextRestored(int, const void*, void*)
{
    context.lost = false;
    context.restored = true;
    return EM_TRUE;
}

// The page's store of saves hears of each frame and of the work that it took.
struct TimedFrame {
    double began = Now();

    TimedFrame() { BramblecotFrameBegan(); }
    ~TimedFrame() { BramblecotFrameEnded((Now() - began) * 1000); }
    TimedFrame(const TimedFrame&) = delete;
    TimedFrame& operator=(const TimedFrame&) = delete;
};

void End()
{
    emscripten_cancel_main_loop();
    Loop ending = std::move(*loop);
    loop.reset();
    ending.finish();
    BramblecotStoreSavesAndSayQuit();
}

// The loop's first frame is the page's own: what the page changed as the program started is laid out then, rather
// than in the first of the game's steps, which reads the page's size.
bool pageLaidOut = false;

void Frame()
{
    if (!loop || !std::exchange(pageLaidOut, true))
        return;
    if (context.lost && !hidden && Now() - context.lostSince > ContextPatience) {
        Log::Warning("The browser has not given the drawing context back in {} s: the game saves and stops",
                     ContextPatience);
        BramblecotSayGraphicsGone();
        End();
        return;
    }
    bool goesOn = false;
    try {
        const TimedFrame timed;
        goesOn = loop->frame();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        loop.reset();
        ShowFatalError(error.what());
        return;
    }
    if (!goesOn)
        End();
}

} // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> finish)
{
    // Only a developer reads a page's console, so it shows what the game tells of itself as well.
    Log::SetConsoleThreshold(Log::Type::Info);
    loop.emplace(std::move(frame), std::move(finish));
    emscripten_set_webglcontextlost_callback(Canvas, nullptr, false, OnContextLost);
    emscripten_set_webglcontextrestored_callback(Canvas, nullptr, false, OnContextRestored);
    BramblecotWatchTouches();
    // Called back by the browser before each repaint; this returns at once and main after it.
    emscripten_set_main_loop(Frame, 0, false);
}

void FirstFrameShown()
{
    BramblecotFirstFrameShown();
}

double Now()
{
    return emscripten_get_now() / 1000;
}

void WaitUntil(double) {}

void ShowKeyboard(bool shown)
{
    BramblecotShowKeyboard(shown);
}

std::string VideoDrivers()
{
    return "emscripten";
}

bool FitWindow(int& width, int& height)
{
    width = BramblecotPageWidth();
    height = BramblecotPageHeight();
    return true;
}

void HoldCanvasSize(bool held)
{
    BramblecotHoldCanvasSize(held ? 1 : 0);
}

bool GraphicsCallsAreCheap()
{
    return false;
}

float Dpi()
{
    return static_cast<float>(BramblecotScreenDpi());
}

float ShownScale()
{
    return static_cast<float>(BramblecotShownScale());
}

bool LayoutMayHaveChanged()
{
    return BramblecotLayoutMayHaveChanged() != 0;
}

std::array<float, 4> SafeAreaInsets()
{
    std::array<float, 4> insets{};
    for (int edge = 0; edge < 4; ++edge)
        insets[static_cast<size_t>(edge)] = static_cast<float>(BramblecotSafeAreaInset(edge));
    return insets;
}

double TouchAge(long long finger, bool lifted)
{
    return BramblecotTouchAge(static_cast<double>(finger), lifted ? 1 : 0);
}

std::vector<bool> TakeFocusChanges()
{
    return std::exchange(focusChanges, {});
}

void ShowFatalError(std::string_view message)
{
    fmt::print(stderr, "bramblecot: {}\n", message);
    BramblecotSayFatalError(std::string(message).c_str());
}

bool IsHidden()
{
    return hidden;
}

bool IsLeaving()
{
    return leaving;
}

bool GraphicsContextLost()
{
    return context.lost;
}

bool TakeGraphicsContextRestored()
{
    return std::exchange(context.restored, false);
}

// The canvas's size in CSS pixels may have a fraction, and the page's own size in whole pixels may be smaller: only
// the canvas's measured size, rounded once in drawn pixels, fills the screen exactly. The ratio is the page's drawn
// pixels to a CSS pixel, which may be fewer than the screen's (Library.js).
void FitDrawingBuffer(int& width, int& height)
{
    double cssWidth = 0;
    double cssHeight = 0;
    if (!BramblecotCanvasCssSize(&cssWidth, &cssHeight))
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(std::lround(cssWidth * ratio));
    height = static_cast<int>(std::lround(cssHeight * ratio));
    int bufferWidth = 0;
    int bufferHeight = 0;
    emscripten_get_canvas_element_size(Canvas, &bufferWidth, &bufferHeight);
    if (bufferWidth != width || bufferHeight != height)
        emscripten_set_canvas_element_size(Canvas, width, height);
}

bool Offers(GraphicsExtension extension)
{
    const char* name =
        extension == GraphicsExtension::AstcTextures ? "WEBGL_compressed_texture_astc" : "KHR_parallel_shader_compile";
    return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), name);
}

} // namespace Quorvale::Engine::Platform

using namespace Quorvale::Engine;

// Called by the page's script (Page.js), on the main thread between frames.
extern "C" {

// The phone's back gesture, or its back button: the device's back key.
EMSCRIPTEN_KEEPALIVE void BramblecotBack()
{
    Input::Feed::KeyDown(Key::Escape);
    Input::Feed::KeyUp(Key::Escape);
}

// A key that the on-screen keyboard's field took before the game could, by its name in the page's key events.
EMSCRIPTEN_KEEPALIVE void BramblecotKey(const char* name, int down)
{
    struct Named {
        std::string_view name;
        Key key;
    };
    constexpr Named Keys[] = {
        {"Backspace", Key::Backspace}, {"Enter", Key::Enter}, {"Escape", Key::Escape},  {"Delete", Key::Delete},
        {"Home", Key::Home},           {"End", Key::End},     {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
    };
    const auto named = std::ranges::find(Keys, std::string_view(name), &Named::name);
    if (named == std::end(Keys))
        return;
    if (down)
        Input::Feed::KeyDown(named->key);
    else
        Input::Feed::KeyUp(named->key);
}

EMSCRIPTEN_KEEPALIVE void BramblecotText(const char* text)
{
    Input::Feed::Text(text);
}

// A hidden page gets no frames from the browser's repaints, so one is run at once, in which the game pauses and starts
// its save, and then a frame a second, or rarer where the browser holds timers back, which lets the rest of a long
// save go out.
EMSCRIPTEN_KEEPALIVE void BramblecotPageHidden(int isHidden)
{
    using namespace Quorvale::Engine::Platform;
    if (!loop || hidden == static_cast<bool>(isHidden))
        return;
    hidden = isHidden;
    focusChanges.push_back(!hidden);
    if (!hidden)
        context.lostSince = Now();
    constexpr int BackgroundFrameMs = 1000;
    if (hidden)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, BackgroundFrameMs);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    // A new timing holds from the next frame that is asked for, and a hidden page never answers the repaint that
    // was asked for last: the loop is started again, so that its next frame comes by the new timing.
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
    if (hidden)
        Frame();
}

// The page goes, or may be frozen and thrown away unasked (a page kept for going back): the game hides, if it has
// not yet, and one more frame finishes its save whatever that takes, since no later frame may come.
EMSCRIPTEN_KEEPALIVE void BramblecotPageLeaving()
{
    using namespace Quorvale::Engine::Platform;
    if (!loop)
        return;
    leaving = true;
    if (hidden)
        Frame();
    else
        BramblecotPageHidden(1);
    leaving = false;
}
}

extern "C" {

// Whether what the game wrote reached the browser's storage (SaveStore.js): 0 all of it, 1 not for want of room, 2 not
// since the storage refused it.
EMSCRIPTEN_KEEPALIVE void BramblecotSavesStored(int problem)
{
    using SaveStatus::State;
    SaveStatus::Report(problem == 0 ? State::Kept : problem == 1 ? State::NoRoom : State::Refused);
}

// Whether the browser keeps the saves until the player deletes them (SaveStore.js): 0 it promised to, or the game
// plays from the home screen; 1 it may clear them, unless told otherwise in its settings; 2 it may clear them unless
// the game is added to the home screen.
EMSCRIPTEN_KEEPALIVE void BramblecotSavesKeeping(int keeping)
{
    using SaveStatus::Keeping;
    SaveStatus::ReportKeeping(keeping == 0   ? Keeping::ForGood
                              : keeping == 1 ? Keeping::MayBeCleared
                                             : Keeping::ClearedUnlessOnHomeScreen);
}

// The game goes on in another tab: it saves and ends here, as it does when the player quits. 0 when it was not
// running.
EMSCRIPTEN_KEEPALIVE int BramblecotLeave()
{
    if (!Quorvale::Engine::Platform::loop)
        return 0;
    Quorvale::Engine::Platform::End();
    return 1;
}

// What a probe of the game reads, or an empty text for one that does not exist. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* BramblecotProbe(const char* name)
{
    static std::string answer;
    answer = Probes::Read(name).value_or("");
    return answer.c_str();
}
}
