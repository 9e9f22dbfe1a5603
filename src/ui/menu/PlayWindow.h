/*
 * Declares the title screen, which raises an event per choice and leaves opening other windows to
 * its subscribers.
 */
#pragma once

#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// The title screen.
class PlayWindow final : public BaseWindow {
public:
    explicit PlayWindow(Engine::GameObject& object);

    Engine::Event<> PlayClicked;
    Engine::Event<> TutorialClicked;
    Engine::Event<> SettingsClicked;
    Engine::Event<> SelectLanguageClicked;
};

} // namespace Quorvale
