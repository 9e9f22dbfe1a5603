#include "engine/platform/Screen.h"

#include <algorithm>

namespace Quorvale::Engine::Screen {
namespace {

constexpr float UnknownDpi = 160;

struct {
    int width = 1280;
    int height = 720;
    float dpi = UnknownDpi;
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

void SetSize(int width, int height)
{
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}

void SetDpi(float dpi)
{
    screen.dpi = dpi > 0 ? dpi : UnknownDpi;
}
void Reset()
{
    screen = {};
}

} // namespace Quorvale::Engine::Screen
