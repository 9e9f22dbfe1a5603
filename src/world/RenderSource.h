#pragma once

namespace Quorvale {

// Why a chunklet is meshed again.
// Player: a change that a player made, or its light, which is meshed at once so that the next frame shows it.
enum class RenderSource { Generation, Block, Light, Movement, Player };

} // namespace Quorvale
