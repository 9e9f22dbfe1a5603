/*
 * Keeps one shared record of the drawing surface: the setters bring what they are given into
 * range, and the getters read it or derive the safe corners from it.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Quorvale::Engine::Screen {
namespace {

constexpr float UnknownDpi = 160;

struct {
    int width = 1280;
    int height = 720;
    float dpi = UnknownDpi;
    float shownScale = 1;
    std::array<float, 4> insets{}; // left, bottom, right, top
} screen;

} // namespace

int Width()
{
    return screen.width;
}
int Height()
{
    return screen.height;
}
Vector2 Size()
{
    return {screen.width, screen.height};
}
float Dpi()
{
    return screen.dpi;
}
float ShownScale()
{
    return screen.shownScale;
}

// Each inset leaves at least half of the surface's width or height.
Vector2 SafeMin()
{
    return glm::min(Vector2(screen.insets[0], screen.insets[1]), Size() / 2.0f);
}
Vector2 SafeMax()
{
    // With a width of 1280, a right inset of 700 would leave 580 but yields 640, so this corner
    // never falls below SafeMin's.
    return glm::max(Size() - Vector2(screen.insets[2], screen.insets[3]), Size() / 2.0f);
}

void SetSize(int width, int height)
{
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}

void SetDpi(float dpi)
{
    screen.dpi = dpi > 0 ? dpi : UnknownDpi;
}
void SetShownScale(float scale)
{
    screen.shownScale = std::max(scale, 1.0f);
}
void SetSafeAreaInsets(std::array<float, 4> insets)
{
    for (float& inset : insets)
        inset = std::max(inset, 0.0f);
    screen.insets = insets;
}

void Reset()
{
    // The empty braces bring back the defaults written at the members, not zeros.
    screen = {};
}

} // namespace Quorvale::Engine::Screen
