/*
 * Holds the helpers that need the screen, text, random source or scene objects.
 */
#include "core/Helper.h"

#include "engine/base/Text.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <random>

namespace Quorvale::Helper {

float GetScaleFactor()
{
    return Engine::Screen::Dpi() / 160;
}

float DpToPixels(float dp)
{
    // Halves go to the even number by default: at 240 dots per inch, 3 dp is 4.5 and gives 4,
    // while 5 dp is 7.5 and gives 8.
    return std::nearbyint(dp * GetScaleFactor());
}

float PixelsToDp(float pixels)
{
    return std::nearbyint(pixels / GetScaleFactor());
}

std::string FixArgsParam(std::string_view text)
{
    // Trimming comes first, so spaces just inside the quotes stay.
    return Engine::Text::ReplaceAll(Engine::Text::Trim(text), "\"", "");
}

std::string CreatePlayerId()
{
    // Not the game's generator: that may be seeded alike on two runs.
    std::random_device source;
    // Padding keeps leading zeros, and with them the fixed length: 255 becomes 000000ff.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

Engine::GameObject* AddChild(Engine::GameObject* parent, const SceneTemplate& source, std::string_view)
{
    // Calling an empty std::function would throw, hence the test.
    Engine::Behaviour* made = source ? source() : nullptr;
    if (!made)
        return nullptr;
    Engine::GameObject& child = made->GetGameObject();
    if (parent) {
        child.SetParent(parent);
        child.SetLocalPosition({0, 0});
        child.SetLocalRotation(0);
        child.SetLocalScale({1, 1});
    }
    return &child;
}

} // namespace Quorvale::Helper
