#pragma once

#include "engine/math/Vector2.h"

// The drawing surface, in pixels with the origin at its lower left. Without a window it is 1280 x 720 at 160 dpi.
namespace Quorvale::Engine::Screen {

int Width();
int Height();
Vector2 Size();
// Never zero; 160 stands for an unknown density.
float Dpi();

// Called by the window, and by tests in its place.
void SetSize(int width, int height);
void SetDpi(float dpi);
void Reset();

} // namespace Quorvale::Engine::Screen
