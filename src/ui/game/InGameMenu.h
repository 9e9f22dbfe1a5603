/*
 * Declares the pause menu, which reports the player's choices as events and leaves acting on them
 * to its subscribers.
 */
#pragma once

#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// The pause menu.
class InGameMenu final : public BaseWindow {
public:
    explicit InGameMenu(Engine::GameObject& object);

    Engine::Event<> OpenSettingsClicked;
    Engine::Event<> ToMainMenuClicked;
    Engine::Event<> BackToGameClicked;
    Engine::Event<> WorldMapClicked;
};

} // namespace Quorvale
