#include "core/Helper.h"

#include "engine/base/Text.h"
#include "engine/platform/Screen.h"

#include <fmt/format.h>

#include <random>

namespace Quorvale::Helper {

float GetScaleFactor()
{
    return Engine::Screen::Dpi() / 160;
}

float DpToPixels(float dp)
{
    return std::nearbyint(dp * GetScaleFactor());
}

float PixelsToDp(float pixels)
{
    return std::nearbyint(pixels / GetScaleFactor());
}

std::string FixArgsParam(std::string_view text)
{
    return Engine::Text::ReplaceAll(Engine::Text::Trim(text), "\"", "");
}

std::string CreatePlayerId()
{
    // Not the game's generator: that may be seeded alike on two runs.
    std::random_device source;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

} // namespace Quorvale::Helper
