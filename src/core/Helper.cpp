#include "core/Helper.h"

#include "engine/base/Text.h"
#include "engine/platform/Screen.h"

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

} // namespace Quorvale::Helper
