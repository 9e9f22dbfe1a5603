#pragma once

#include "engine/math/Vector2.h"

#include <array>

// The drawing surface, in pixels with the origin at its lower left. Without a window it is 1280 x 720 at 160 dpi.
namespace Quorvale::Engine::Screen {

int Width();
int Height();
Vector2 Size();
// Never zero; 160 stands for an unknown density. Of the pixels drawn, which may be fewer than the screen's own.
float Dpi();
// The screen's own pixels to each pixel drawn: more than 1 where a page draws fewer than its screen shows and the
// browser scales them up. Never below 1.
float ShownScale();
// The part of the surface that no notch, rounded corner or home bar hides: its lower left and upper right corners.
Vector2 SafeMin();
Vector2 SafeMax();

// Called by the window, and by tests in its place.
void SetSize(int width, int height);
void SetDpi(float dpi);
void SetShownScale(float scale);
// In pixels from each edge: left, bottom, right, top.
void SetSafeAreaInsets(std::array<float, 4> insets);
void Reset();

} // namespace Quorvale::Engine::Screen
