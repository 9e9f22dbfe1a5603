#pragma once

#include "bake/audio/Samples.h"
#include "engine/base/Json.h"

namespace Quorvale::Bake {

// Renders one recipe of content/sounds/ (docs/sound.md).
Samples Synthesize(const Engine::Json& recipe);

} // namespace Quorvale::Bake
