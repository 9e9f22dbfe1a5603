#pragma once

// Where a platform knows when a touch happened better than the window system. The back ends are in desktop/ and web/.
// Main thread.
namespace Quorvale::Engine::Platform {

// How long ago, in seconds, the touch of this finger that the window system hands over now went down or lifted, by its
// event's own time; NaN where the platform does not know. Each is told once, in the order they came. A page busy
// drawing takes a touch only once it is free, and would stretch a tap.
double TouchAge(long long finger, bool lifted);

} // namespace Quorvale::Engine::Platform
