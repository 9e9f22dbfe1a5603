#pragma once

namespace Quorvale::Bake {

// The top row of the underworld's lava lakes.
constexpr int LavaLevel = 50;

} // namespace Quorvale::Bake
