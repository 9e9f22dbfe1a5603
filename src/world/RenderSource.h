#pragma once

namespace Quorvale {

// Why a chunklet is meshed again.
enum class RenderSource { Generation, Block, Light, Movement };

} // namespace Quorvale
