#pragma once

namespace Quorvale::Engine::Ui {

enum class JoystickType {
    Dynamic, // comes to the finger
    Static,  // stays where it is laid out
};

} // namespace Quorvale::Engine::Ui
