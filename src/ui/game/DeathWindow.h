#pragma once

#include "ui/framework/BaseWindow.h"

namespace Quorvale {

// Shown from the player's death until their return. It has no buttons.
class DeathWindow final : public BaseWindow {
public:
    explicit DeathWindow(Engine::GameObject&) {}
};

} // namespace Quorvale
