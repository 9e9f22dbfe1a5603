#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What differs between the desktop and a web page, beyond what SDL already hides. The back ends are in desktop/ and
// web/; a build takes one of them. Main thread.
namespace Quorvale::Engine::Platform {

// Calls frame in step with the display until it answers false, then finish, once. On the desktop this returns after
// finish; on a web page it returns at once, and the page's own loop calls both later.
void RunFrames(std::function<bool()> frame, std::function<void()> finish);

// The game has drawn the first frame of a scene: a page takes away the cover that it showed until then.
void FirstFrameShown();

// The seconds since some fixed moment, for pacing frames.
double Now();
// Sleeps until then, on the desktop; a page's loop keeps its own time, so there it returns at once.
void WaitUntil(double seconds);

// While a text field wants typing, a phone shows its on-screen keyboard; a desktop needs nothing.
void ShowKeyboard(bool shown);

// The drivers SDL may show the window with, in its hint's form.
std::string VideoDrivers();
// A page's window is the page: the size asked for gives way to the page's own, and the answer is true. The desktop
// keeps it.
bool FitWindow(int& width, int& height);
// While held, a page's canvas keeps the size the page gave it: the window system, making its window, sets it to a
// pixel and back to learn whether the page's style sizes it, and each new size of a canvas that has a drawing context
// costs that context a new buffer. On release it takes the last size asked for, if that is another.
void HoldCanvasSize(bool held);
// The screen's density in dots per inch where the platform knows it better than the window system, otherwise 0.
float Dpi();
// Whether a call of the graphics context costs little beside the work it asks for. In a page each call crosses to the
// browser's graphics process, where the vertices are shaded; on the desktop a software renderer shades them on the
// calling thread, so that leaving vertices out pays for more calls.
bool GraphicsCallsAreCheap();
// The screen's own pixels to each pixel drawn: more than 1 where a page draws fewer pixels than its screen shows and
// the browser scales the canvas up. 1 on the desktop.
float ShownScale();
// What of each edge of the window a notch, rounded corners or a home bar may hide, in drawn pixels: left, bottom,
// right, top. None on the desktop.
std::array<float, 4> SafeAreaInsets();
// Changes of focus that the window system does not report, such as a page being hidden or shown; true for a gain.
std::vector<bool> TakeFocusChanges();

// A failure that ends the game, in one line for the player.
void ShowFatalError(std::string_view message);

// Whether the game cannot be seen (a page in a background tab): nothing is drawn then, and frames are rare or none.
bool IsHidden();

// Whether the game is in its last frame before the page goes (closed, reloaded, sent to another address, frozen):
// what it saves must be written within that frame, as there may be no other. Hidden too.
bool IsLeaving();

// A page's drawing context may be taken away by the browser, and given back empty; the desktop's is never lost.
bool GraphicsContextLost();
// Whether it has come back since the last call: all that the graphics device held must then be made again.
bool TakeGraphicsContextRestored();
// The window system's drawable size, which a page corrects to its canvas's measured size times the device pixel
// ratio, rounded, setting the canvas's buffer to it.
void FitDrawingBuffer(int& width, int& height);
// Whether the window's size, density or safe area may have changed since the last call, which the window system
// does not always report: a page's canvas can change size by a fraction of a pixel. Always so on the desktop.
bool LayoutMayHaveChanged();

// What a drawing context may offer beyond its core.
enum class GraphicsExtension {
    AstcTextures,          // pictures sent to the device in their compressed form
    ParallelShaderCompile, // programs that link while the frame goes on, asked when they are done
};
// Whether the current drawing context offers it. A page's context offers it only once asked for it, and again after
// it was lost; a desktop driver lists what it has.
bool Offers(GraphicsExtension extension);

} // namespace Quorvale::Engine::Platform
